#pragma once
// The reader's lenient UTF-8 reading of one character, shared by the reader's text conversion and
// the earlier build's in-place decoding: a byte below 0x80 is itself; a lead 0xC0 ... 0xDF takes
// one more byte; a lead 0xF0 ... 0xF7 takes three more and gives a character beyond U+FFFF as a
// surrogate pair; any other byte takes two more. The following bytes are not checked.

#include <array>
#include <cstddef>
#include <cstdint>

namespace reader_text {

inline constexpr char16_t kReplacementCharacter = 0xFFFD;

struct LenientUtf8Character {
  std::size_t length = 0;  // bytes taken; 0 when the sequence is cut off by the end of the string
  std::array<char16_t, 2> units{};
  std::size_t unitCount = 0;
};

// Reads the character at `at` of a string of `size` bytes; `byteAt(i)` gives byte i.
template <typename ByteAt>
constexpr LenientUtf8Character ReadLenientUtf8(ByteAt byteAt, std::size_t size, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(byteAt(at + i) & 0xFF); };
  const std::uint32_t lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC0 && lead <= 0xDF ? 2 : lead >= 0xF0 && lead <= 0xF7 ? 4 : 3;
  LenientUtf8Character character;
  if (at + length > size) return character;
  character.length = length;
  character.unitCount = 1;
  std::uint32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (byte(i) & 0x3F);
  if (length < 4) {
    character.units[0] = static_cast<char16_t>(value);
  } else if (value < 0x10000 || value > 0x10FFFF) {
    // A four-byte form of a character that needs fewer, or beyond Unicode: nothing to pair.
    character.units[0] = kReplacementCharacter;
  } else {
    value -= 0x10000;
    character.units = {static_cast<char16_t>(0xD800 + (value >> 10)), static_cast<char16_t>(0xDC00 + (value & 0x3FF))};
    character.unitCount = 2;
  }
  return character;
}

}  // namespace reader_text
