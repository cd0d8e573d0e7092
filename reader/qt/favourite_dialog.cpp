#include "reader/qt/favourite_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "reader/core/resource_ids.h"
#include "reader/core/web_dialogs.h"
#include "reader/qt/qt_text.h"

namespace reader_qt {

FavouriteDialog::FavouriteDialog(const reader::ResourceModule& resources, std::u16string_view name,
                                 std::u16string_view url, QWidget* parent)
    : QDialog(parent), nameEdit_(new QLineEdit(this)), urlEdit_(new QLineEdit(this)), softKeys_(new SoftKeyBar(this)) {
  using reader::kFavouriteDialogId;
  setWindowTitle(ToQString(resources.DialogTitle(kFavouriteDialogId)));
  // A single-line edit cannot hold the bookmark's closing CR LF; it is kept aside and put back.
  const std::size_t textEnd = url.find_last_not_of(u"\r\n");
  const std::size_t kept = textEnd == std::u16string_view::npos ? 0 : textEnd + 1;
  urlLineEnd_ = std::u16string(url.substr(kept));
  nameEdit_->setObjectName(QStringLiteral("edit%1").arg(reader::kNameEdit));
  urlEdit_->setObjectName(QStringLiteral("edit%1").arg(reader::kUrlEdit));
  nameEdit_->setText(ToQString(name));
  urlEdit_->setText(ToQString(url.substr(0, kept)));
  softKeys_->leftKey()->setText(ToQString(resources.String(reader::kSoftKeyOk)));
  softKeys_->rightKey()->setText(ToQString(resources.String(reader::kSoftKeyCancel)));
  connect(softKeys_->leftKey(), &QPushButton::clicked, this, &QDialog::accept);
  connect(softKeys_->rightKey(), &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(ToQString(resources.DialogText(kFavouriteDialogId, reader::kNameLabel)), this));
  layout->addWidget(nameEdit_);
  layout->addWidget(new QLabel(ToQString(resources.DialogText(kFavouriteDialogId, reader::kUrlLabel)), this));
  layout->addWidget(urlEdit_);
  layout->addStretch();
  layout->addWidget(softKeys_);
  if (parent != nullptr) resize(parent->size());
  nameEdit_->setFocus();
}

std::u16string FavouriteDialog::name() const { return ToU16(nameEdit_->text()); }

std::u16string FavouriteDialog::url() const { return ToU16(urlEdit_->text()) + urlLineEnd_; }

}  // namespace reader_qt
