#pragma once
// The reader window's texts that always come from the program itself; the menus and soft keys
// come from the language resources.

namespace reader_qt {

inline constexpr const char* kWindowTitle = "Tagsprite 3.0";
inline constexpr const char* kAboutTitle = "About Tagsprite";
inline constexpr const char* kAboutVersionLine = "Tagsprite Version 2.0";
// The version --version prints, the one the About box states.
inline constexpr const char* kReaderVersion = "2.0";
inline constexpr const char* kOkText = "OK";

// Another reader build's window: its own title, menu texts and About box, whether it has the
// online update and the aiming marks, and whether the logo is drawn over the preview.
struct ReaderWindowLook {
  const char* title;
  const char* optionsMenu;
  const char* quit;
  const char* onlineUpdate;  // nullptr: no such item
  const char* about;
  const char* aboutTitle;
  const char* aboutVersionLine;
  bool aimingMarks;
  bool logoOverPreview;
};

inline constexpr int kWindowWidth = 240;
inline constexpr int kWindowHeight = 320;

}  // namespace reader_qt
