/*
 * Runs the two web dialogs through the prompt: one lambda builds the dialog on the window's
 * thread, another copies its result into the caller's locals, which stay alive because RunDialog
 * waits.
 */
#include "reader/qt/ui_thread_web_dialogs.h"

#include "reader/qt/favourite_dialog.h"
#include "reader/qt/url_result_dialog.h"

namespace reader_qt {

reader::UrlDialogCommand UiThreadWebDialogs::RunUrlResultDialog(std::u16string_view url) {
  reader::UrlDialogCommand command = reader::UrlDialogCommand::kCancel;
  const std::u16string shown(url);
  // The integer result is ignored, since the dialog keeps the chosen command itself; a cancelled
  // question never reaches the reader and leaves kCancel.
  prompt_.RunDialog([this, shown](QWidget* owner) { return new UrlResultDialog(resources_, shown, owner); },
                    [&command](QDialog& dialog, int) { command = static_cast<UrlResultDialog&>(dialog).command(); });
  return command;
}

bool UiThreadWebDialogs::RunFavouriteDialog(std::u16string& name, std::u16string& url) {
  bool accepted = false;
  const std::u16string shownName = name;
  const std::u16string shownUrl = url;
  prompt_.RunDialog([this, shownName,
                     shownUrl](QWidget* owner) { return new FavouriteDialog(resources_, shownName, shownUrl, owner); },
                    [&](QDialog& dialog, int result) {
                      // Unless the dialog was accepted, the caller's name and url stay as they
                      // were.
                      if (result != QDialog::Accepted) return;
                      const auto& favourite = static_cast<FavouriteDialog&>(dialog);
                      name = favourite.name();
                      url = favourite.url();
                      accepted = true;
                    });
  return accepted;
}

}  // namespace reader_qt
