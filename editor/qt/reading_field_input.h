#pragma once
// What the reading field makes of text the user types or pastes: it holds single-byte characters
// only, so kana and full-width letters, digits and symbols are written as the reading table has
// them (katakana as the hiragana of the same sound), and what has no half-width form is left out.

#include <QString>

#include "editor/qt/filtered_edit.h"

namespace editor_qt {

InsertedText ReadingFieldInput(const QString& typed);

}  // namespace editor_qt
