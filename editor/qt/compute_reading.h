#pragma once
// The reading of a name for the reading field: its kanji and katakana turned into hiragana by
// KAKASI (standing in for an input method's reverse conversion), then each character written as
// the reading table says. Texts are Shift_JIS.

#include <string>
#include <string_view>

namespace editor_qt {

std::string ComputeReading(std::string_view name);

// The second half alone: single bytes copied, double-byte characters through the reading table
// or dropped.
std::string MapReadingCharacters(std::string_view hiragana);

}  // namespace editor_qt
