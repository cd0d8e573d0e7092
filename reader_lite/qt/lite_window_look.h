#pragma once
// The earlier build's window: title, menu bar and About box of its own; no online update, no
// aiming marks, and the logo drawn after the preview.

#include "reader/qt/reader_texts.h"

namespace reader_lite {

inline constexpr reader_qt::ReaderWindowLook kLiteWindowLook{
    "Tagsprite", "选项", "退出", nullptr, "关于", "Tagsprite", "Tagsprite Version 2.0", false, true};

// The version --version prints, the one its About box states.
inline constexpr const char* kLiteVersion = "2.0";

}  // namespace reader_lite
