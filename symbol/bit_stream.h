#pragma once
// Writing and reading the data bit stream: bit k of the stream is bit 7 - (k mod 8) of byte k div 8.

#include <cstdint>
#include <span>

namespace symbol {

inline constexpr int kBitStreamOverflow = -1;

// Writes the low `width` (0 to 16) bits of `value`, most significant first, at `position` of a
// buffer that starts zeroed, and returns the position after them. An overflowed position stays
// overflowed, and a write past the end of the buffer overflows, so a caller checks once at the end.
int PutBits(std::span<std::uint8_t> buffer, int position, std::uint16_t value, int width);

// The `width` (0 to 16) bits at `position`, the first of them the most significant, or
// kBitStreamOverflow when they do not all lie within the buffer.
int GetBits(std::span<const std::uint8_t> buffer, int position, int width);

}  // namespace symbol
