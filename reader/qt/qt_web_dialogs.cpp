/*
 * Runs each dialog as a blocking local object and copies its outcome out before it is destroyed.
 */
#include "reader/qt/qt_web_dialogs.h"

#include "reader/qt/favourite_dialog.h"
#include "reader/qt/url_result_dialog.h"

namespace reader_qt {

reader::UrlDialogCommand QtWebDialogs::RunUrlResultDialog(std::u16string_view url) {
  UrlResultDialog dialog(resources_, url, owner_);
  dialog.exec();
  return dialog.command();
}

bool QtWebDialogs::RunFavouriteDialog(std::u16string& name, std::u16string& url) {
  FavouriteDialog dialog(resources_, name, url, owner_);
  // Cancel or closing leaves the caller's name and url untouched; both change only on OK.
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.name();
  url = dialog.url();
  return true;
}

}  // namespace reader_qt
