#pragma once
// The reader window's texts that always come from the program itself; the menus and soft keys
// come from the language resources.

namespace reader_qt {

inline constexpr const char* kWindowTitle = "Tagsprite 3.0";
inline constexpr const char* kAboutTitle = "About Tagsprite";
inline constexpr const char* kAboutVersionLine = "Tagsprite Version 2.0";
inline constexpr const char* kOkText = "OK";

inline constexpr int kWindowWidth = 240;
inline constexpr int kWindowHeight = 320;

}  // namespace reader_qt
