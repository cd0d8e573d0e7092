#pragma once
// The reader window's fixed texts. The language resources replace the menu texts once they load;
// these are the program's own.

namespace reader_qt {

inline constexpr const char* kWindowTitle = "Tagsprite 3.0";
inline constexpr const char* kOptionsMenuText = "選項";
inline constexpr const char* kQuitText = "離開";
inline constexpr const char* kOnlineUpdateText = " 線上更新";
inline constexpr const char* kAboutText = "關於";
inline constexpr const char* kAboutTitle = "About Tagsprite";
inline constexpr const char* kAboutVersionLine = "Tagsprite Version 2.0";
inline constexpr const char* kOkText = "OK";

// What tells one reader build's window from another's: its texts, whether it has the online
// update and the aiming marks, and whether the logo is drawn over the preview.
struct ReaderWindowLook {
  const char* title = kWindowTitle;
  const char* optionsMenu = kOptionsMenuText;
  const char* quit = kQuitText;
  const char* onlineUpdate = kOnlineUpdateText;  // nullptr: no such item
  const char* about = kAboutText;
  const char* aboutTitle = kAboutTitle;
  const char* aboutVersionLine = kAboutVersionLine;
  bool aimingMarks = true;
  bool logoOverPreview = false;
};

inline constexpr int kWindowWidth = 240;
inline constexpr int kWindowHeight = 320;

}  // namespace reader_qt
