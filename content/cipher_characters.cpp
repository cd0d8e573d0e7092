/*
 * Converts a byte to two characters and back, telling the order of a pair by which place holds the
 * capital letter.
 */
#include "content/cipher_characters.h"

namespace content {
namespace {

constexpr bool IsCapitalLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::array<char, 2> ByteToChars(std::uint8_t value, PairOrder order) {
  if (value < 100) return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  // For example 200 gives 100 / 6 = 16 and remainder 4, so "Q4"; 255 gives "Z5", the last pair
  // needed.
  const auto letter = static_cast<char>('A' + (value - 100) / 6);
  const auto digit = static_cast<char>('0' + (value - 100) % 6);
  return order == PairOrder::kLetterFirst ? std::array{letter, digit} : std::array{digit, letter};
}

std::uint8_t CharsToByte(char c1, char c2) {
  if (IsCapitalLetter(c1)) return static_cast<std::uint8_t>(100 + 6 * (c1 - 'A') + (c2 - '0'));
  if (IsCapitalLetter(c2)) return static_cast<std::uint8_t>(100 + 6 * (c2 - 'A') + (c1 - '0'));
  return static_cast<std::uint8_t>(10 * (c1 - '0') + (c2 - '0'));
}

}  // namespace content
