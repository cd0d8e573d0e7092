#pragma once
// The four data modes of QR Code: internal codes, the 4-bit mode indicators of the bit stream and
// the widths of the character-count indicator per VersionGroup.

#include <array>
#include <cstdint>

#include "symbol/version_table.h"

namespace symbol {

enum DataMode : int { kModeNumeric = 0, kModeAlphanumeric = 1, kModeByte = 2, kModeKanji = 3 };
inline constexpr int kDataModeCount = 4;
inline constexpr int kModeIndicatorBits = 4;

constexpr std::uint16_t ModeIndicator(DataMode mode) {
  constexpr std::array<std::uint16_t, kDataModeCount> kIndicators{0b0001, 0b0010, 0b0100, 0b1000};
  return kIndicators[static_cast<std::size_t>(mode)];
}

// Character-count indicator width in bits, by mode (rows) and VersionGroup (columns).
// clang-format off
inline constexpr std::array<std::array<int, kVersionGroupCount>, kDataModeCount> kCountIndicatorWidths{{
    {10, 12, 14},  // numeric
    {9, 11, 13},   // alphanumeric
    {8, 16, 16},   // 8-bit byte
    {8, 10, 12},   // kanji
}};
// clang-format on

constexpr int CountIndicatorWidth(DataMode mode, VersionGroup group) {
  return kCountIndicatorWidths[static_cast<std::size_t>(mode)][static_cast<std::size_t>(group)];
}

}  // namespace symbol
