#pragma once
// The characters of an encrypted text: each byte as two of "0"-"9" and "A"-"Z". Bytes below 100
// are two decimal digits; the others a letter for (v - 100) / 6 and a digit for (v - 100) % 6,
// in either order.

#include <array>
#include <cstdint>

namespace content {

enum class PairOrder { kLetterFirst, kDigitFirst };

// Two decimal digits for a value below 100 whatever the order asked for.
std::array<char, 2> ByteToChars(std::uint8_t value, PairOrder order = PairOrder::kLetterFirst);

// Reads either order back. The characters are not checked: anything else gives some byte.
std::uint8_t CharsToByte(char c1, char c2);

}  // namespace content
