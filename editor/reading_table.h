#pragma once
// How a full-width character of a name's reading is written in the reading field: half-width
// katakana for hiragana, ASCII for full-width digits, letters and symbols. Katakana and kanji
// have no entry; the reading drops them.

#include <optional>
#include <span>
#include <string_view>

namespace editor {

struct ReadingEntry {
  std::string_view fullWidth;  // UTF-8, one character
  std::string_view halfWidth;  // UTF-8
};

std::span<const ReadingEntry> ReadingTable();  // 187 entries

// The half-width text of the Shift_JIS double-byte character (lead, trail), in Shift_JIS.
std::optional<std::string_view> LookUpReading(unsigned char lead, unsigned char trail);

}  // namespace editor
