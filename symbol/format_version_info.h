#pragma once
// The format information (level and mask, 15 bits, two copies) and the version information
// (versions 7 and up, 18 bits, two copies): their BCH words and the modules that carry each bit.

#include <array>
#include <cstdint>

namespace symbol {

inline constexpr int kFormatBits = 15;
inline constexpr int kVersionBits = 18;
inline constexpr int kFirstVersionWithVersionInfo = 7;
inline constexpr std::uint32_t kFormatXorMask = 0x5412;
inline constexpr std::uint32_t kFormatGenerator = 0x537;
inline constexpr std::uint32_t kVersionGenerator = 0x1F25;

// Two-bit level indicator of the format information: L 01, M 00, Q 11, H 10.
constexpr std::uint32_t FormatLevelIndicator(int level) {
  constexpr std::array<std::uint32_t, 4> kIndicators{0b01, 0b00, 0b11, 0b10};
  return kIndicators[static_cast<std::size_t>(level & 3)];
}

// Inverse of FormatLevelIndicator: the EcLevel code of a two-bit indicator.
constexpr int LevelOfFormatIndicator(std::uint32_t indicator) {
  constexpr std::array<int, 4> kLevels{1, 0, 3, 2};
  return kLevels[indicator & 3];
}

// Remainder of `value` (already shifted up by the generator's degree) divided by `generator`.
constexpr std::uint32_t BchRemainder(std::uint32_t value, std::uint32_t generator, int degree, int topBit) {
  for (int position = topBit; position >= degree; --position) {
    if (value & (1u << position)) value ^= generator << (position - degree);
  }
  return value;
}

// 15-bit format word for (EcLevel, mask 0-7), bit 14 most significant.
constexpr std::uint32_t FormatWord(int level, int mask) {
  const std::uint32_t data = (FormatLevelIndicator(level) * 8 + static_cast<std::uint32_t>(mask & 7)) * 1024;
  return (data + BchRemainder(data, kFormatGenerator, 10, 14)) ^ kFormatXorMask;
}

// 18-bit version word for versions 7 to 40.
constexpr std::uint32_t VersionWord(int version) {
  const std::uint32_t data = static_cast<std::uint32_t>(version) * 4096;
  return data + BchRemainder(data, kVersionGenerator, 12, 17);
}

struct ModulePosition {
  int x;
  int y;
};

// Module of bit `bit` (0 to 14) of the format word in copy 0 (around the top-left finder) or
// copy 1 (split between the top-right and bottom-left finders) of a symbol of size N.
constexpr ModulePosition FormatBitPosition(int bit, int copy, int size) {
  if (copy == 0) {
    if (bit <= 5) return {8, bit};
    if (bit == 6) return {8, 7};
    if (bit == 7) return {8, 8};
    if (bit == 8) return {7, 8};
    return {14 - bit, 8};
  }
  if (bit <= 7) return {size - 1 - bit, 8};
  return {8, size - 15 + bit};
}

// Module of bit `bit` (0 to 17) of the version word in copy 0 (bottom left, 6 wide x 3 high) or
// copy 1 (top right, 3 wide x 6 high).
constexpr ModulePosition VersionBitPosition(int bit, int copy, int size) {
  const int k = bit / 3;
  const int e = bit % 3;
  if (copy == 0) return {k, size - 11 + e};
  return {size - 11 + e, k};
}

}  // namespace symbol
