#pragma once
// Character-wise walking of Shift_JIS (code page 932) byte strings. Every content scan steps
// through characters with these helpers, so that the trail byte of a double-byte character is
// never mistaken for a separator, colon, comma, backslash, space or line break.

#include <cstddef>
#include <string_view>

namespace content {

// 0x81-0x9F and 0xE0-0xFC open a double-byte character.
constexpr bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// 0x40-0x7E and 0x80-0xFC may follow a lead byte.
constexpr bool IsTrailByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Length of the character at `pos`: 2 for a lead byte with its trail byte, else 1. A lead
// byte that ends the text is a character of its own, so no walk ever steps past the end.
constexpr std::size_t CharLengthAt(std::string_view text, std::size_t pos) {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

// CharLengthAt for the parsers of decoded contents, which may be broken: a lead byte followed
// by a byte that no trail byte can be (a separator such as ';' or ':', a line break) is a
// character of its own, so that it never swallows the separator that ends its field.
constexpr std::size_t ParsedCharLengthAt(std::string_view text, std::size_t pos) {
  return IsLeadByte(text[pos]) && pos + 1 < text.size() && IsTrailByte(text[pos + 1]) ? 2 : 1;
}

// Position of the first separator `c` at or after `from` as the parsers see it, or npos.
constexpr std::size_t FindSeparator(std::string_view text, char c, std::size_t from = 0) {
  for (std::size_t pos = from; pos < text.size(); pos += ParsedCharLengthAt(text, pos)) {
    if (text[pos] == c) return pos;
  }
  return std::string_view::npos;
}

// Position of the first occurrence of `needle` (ASCII) that starts on a character boundary
// at or after `from`, or npos.
constexpr std::size_t FindCharacters(std::string_view text, std::string_view needle, std::size_t from = 0) {
  for (std::size_t pos = from; pos < text.size(); pos += CharLengthAt(text, pos)) {
    if (text.substr(pos, needle.size()) == needle) return pos;
  }
  return std::string_view::npos;
}

// Position of the first character `c` (a single byte) at or after `from`, or npos.
constexpr std::size_t FindCharacter(std::string_view text, char c, std::size_t from = 0) {
  for (std::size_t pos = from; pos < text.size(); pos += CharLengthAt(text, pos)) {
    if (text[pos] == c) return pos;
  }
  return std::string_view::npos;
}

}  // namespace content
