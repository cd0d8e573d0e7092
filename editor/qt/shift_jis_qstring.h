#pragma once
// Texts crossing between the Qt widgets (UTF-16) and the editor core (Shift_JIS bytes).

#include <QString>

#include <string>
#include <string_view>

namespace editor_qt {

// Characters without a Shift_JIS form cannot reach the core; the edits never take them in, and
// a text that still holds one loses just those characters here.
std::string ToShiftJis(const QString& text);

// Bytes that are not valid Shift_JIS show as U+FFFD.
QString FromShiftJis(std::string_view cp932);

bool HasShiftJisForm(const QString& text);

// `text` without the characters that have no Shift_JIS form.
QString KeepShiftJisCharacters(const QString& text);

// Multi-line edits hold "\n"; the core's texts hold CR LF.
QString FromCrLf(const QString& text);
QString ToCrLf(const QString& text);

}  // namespace editor_qt
