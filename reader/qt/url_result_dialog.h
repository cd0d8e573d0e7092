#pragma once
// Dialog 306: the URL found in a bookmark or text, with a menu to open it or add it to the
// favourites, and Cancel.

#include <QDialog>
#include <QPlainTextEdit>

#include "reader/core/resource_module.h"
#include "reader/core/web_dialogs.h"
#include "reader/qt/soft_key_bar.h"

namespace reader_qt {

class UrlResultDialog : public QDialog {
  Q_OBJECT

 public:
  UrlResultDialog(const reader::ResourceModule& resources, std::u16string_view url, QWidget* parent = nullptr);

  // The command that ended the dialog (Cancel while it runs or when it was closed).
  reader::UrlDialogCommand command() const { return command_; }

  SoftKeyBar* softKeys() const { return softKeys_; }
  QPlainTextEdit* urlEdit() const { return urlEdit_; }
  QAction* addFavouriteAction() const { return addFavourite_; }
  QAction* openUrlAction() const { return openUrl_; }

 private:
  void Finish(reader::UrlDialogCommand command);

  reader::UrlDialogCommand command_ = reader::UrlDialogCommand::kCancel;
  QPlainTextEdit* urlEdit_;
  SoftKeyBar* softKeys_;
  QAction* addFavourite_ = nullptr;
  QAction* openUrl_ = nullptr;
};

}  // namespace reader_qt
