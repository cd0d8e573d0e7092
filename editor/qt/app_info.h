#pragma once
// The editor's own names and texts that several windows show.

namespace editor_qt {

inline constexpr char kProductLine[] = "Varnel Glyphwright";
// Followed by editor::kProductVersion.
inline constexpr char kVersionLineStart[] = "for Cellular Phones Version ";

// The maker's web page; configured at build time (CMake cache variable GWEDIT_MAKER_URL).
#ifndef GWEDIT_MAKER_URL
#error "GWEDIT_MAKER_URL is set by editor/qt/CMakeLists.txt"
#endif
inline constexpr char kMakerUrl[] = GWEDIT_MAKER_URL;

// The dialog font of the forms and boxes, standing in for the design's Japanese proportional
// gothic at 9 points.
inline constexpr char kDialogFontFamily[] = "IPAPGothic";
inline constexpr int kDialogFontPoints = 9;

}  // namespace editor_qt
