/*
 * Builds the dialog from resource texts around a read-only URL field, and routes both menu items
 * and the right soft key through Finish(), which records the chosen command for command() to
 * return once the dialog has ended.
 */
#include "reader/qt/url_result_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "reader/core/resource_ids.h"
#include "reader/qt/qt_text.h"

namespace reader_qt {

UrlResultDialog::UrlResultDialog(const reader::ResourceModule& resources, std::u16string_view url, QWidget* parent)
    : QDialog(parent), urlEdit_(new QPlainTextEdit(this)), softKeys_(new SoftKeyBar(this)) {
  using reader::kUrlResultDialogId;
  using reader::kUrlResultMenuBar;
  using reader::UrlDialogCommand;
  setWindowTitle(ToQString(resources.DialogTitle(kUrlResultDialogId)));
  auto* label = new QLabel(ToQString(resources.DialogText(kUrlResultDialogId, reader::kUrlLabel)), this);
  urlEdit_->setObjectName(QStringLiteral("edit%1").arg(reader::kUrlEdit));
  urlEdit_->setPlainText(ToQString(url));
  urlEdit_->setReadOnly(true);
  softKeys_->leftKey()->setText(ToQString(resources.String(reader::kSoftKeyMenu)));
  // The command's enum value doubles as the id its menu text is looked up by, so the enum and the
  // menu resource must agree.
  addFavourite_ = softKeys_->leftMenu()->addAction(
      ToQString(resources.MenuItem(kUrlResultMenuBar, static_cast<int>(UrlDialogCommand::kAddFavourite))));
  openUrl_ = softKeys_->leftMenu()->addAction(
      ToQString(resources.MenuItem(kUrlResultMenuBar, static_cast<int>(UrlDialogCommand::kOpenUrl))));
  softKeys_->rightKey()->setText(ToQString(resources.String(reader::kSoftKeyCancel)));
  connect(addFavourite_, &QAction::triggered, this, [this] { Finish(UrlDialogCommand::kAddFavourite); });
  connect(openUrl_, &QAction::triggered, this, [this] { Finish(UrlDialogCommand::kOpenUrl); });
  connect(softKeys_->rightKey(), &QPushButton::clicked, this, [this] { Finish(UrlDialogCommand::kCancel); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(urlEdit_, 1);
  layout->addWidget(softKeys_);
  // Full-screen on the phone: the size of the reader's window when it has one.
  if (parent != nullptr) resize(parent->size());
}

// The command is stored before accept(), since whoever is told that the dialog finished may read
// it at once. Cancel is accepted too, so the dialog's result code does not tell the three commands
// apart; a dialog closed in another way keeps the initial kCancel.
void UrlResultDialog::Finish(reader::UrlDialogCommand command) {
  command_ = command;
  accept();
}

}  // namespace reader_qt
