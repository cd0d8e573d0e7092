#pragma once
// The window half of reading a decoded text back into the forms: which form it belongs to comes
// from the content recognition; here the user is asked before a form with unsaved edits is
// overwritten, an encrypted text goes through the password prompt, and the form is filled and
// shown.

#include <functional>
#include <string>
#include <string_view>

#include "content/content_recognition.h"
#include "editor/prompt.h"

namespace editor_qt {

class CMainFrame;

// True while the Shift key is held down, asked of the window system at the moment of the call.
bool ShiftKeyHeld();

class ContentRecognizer {
 public:
  // `shiftHeld` tells whether Shift is down; tests answer in the keyboard's place.
  ContentRecognizer(CMainFrame& frame, editor::Prompt& prompt, std::function<bool()> shiftHeld = ShiftKeyHeld);

  // `decodedText` as the symbol held it, UTF-8 or Shift_JIS. True when a form was filled; false
  // when the user declined or cancelled, and then nothing has changed.
  bool RecognizeContent(std::string_view decodedText);

 private:
  bool FillNameCard(const content::NameCardFields& fields);
  bool FillMail(const content::MailFields& fields);
  bool FillBookmark(const content::BookmarkFields& fields);
  bool FillText(const std::string& text);
  bool FillEncrypted(const std::string& cipherText);

  // Asks before the tab's unsaved edits are lost; true when the tab may be filled.
  bool MayOverwrite(int tab);
  void ShowTab(int tab);

  CMainFrame& frame_;
  editor::Prompt& prompt_;
  std::function<bool()> shiftHeld_;
};

}  // namespace editor_qt
