#pragma once
// Turning the corrected data codewords of a symbol into its text: numeric and alphanumeric
// characters as ASCII, 8-bit bytes unchanged, kanji as Shift_JIS pairs.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace editor_decoder {

// The decoder's text buffer: large enough for the longest text any symbol can hold, plus NUL.
inline constexpr int kResultTextCapacity = 7756;

struct ResultText {
  std::array<char, kResultTextCapacity> bytes{};
  int length = 0;

  std::string_view view() const { return {bytes.data(), static_cast<std::size_t>(length)}; }
};

// Decodes the dataCount codewords of a symbol of `version` into `text` (NUL-terminated).
// With structuredAppend set the 20-bit structured-append header at the start is skipped.
// False when the symbol yields no text: an unsupported mode, a malformed segment, or nothing
// decoded before the terminator.
bool DecodeData(int version, int dataCount, std::span<const std::uint8_t> codewords, bool structuredAppend,
                ResultText& text);

}  // namespace editor_decoder
