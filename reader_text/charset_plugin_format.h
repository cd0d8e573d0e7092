#pragma once
// The charset plug-in files: flat arrays of 16-bit little-endian UTF-16 values, one per assigned
// character of Big5 or GB2312 in the order of the index formulas below, entries with an even
// index XORed with one constant and those with an odd index with another. The constants belong
// to the file format: the files beside the reader are written with them.

#include <cstdint>
#include <string_view>

namespace reader_text {

inline constexpr std::string_view kBig5PluginName = "Tagsprite.BIG5.PLUGIN";
inline constexpr std::string_view kGb2312PluginName = "Tagsprite.GB2312.PLUGIN";

struct PluginScramble {
  std::uint16_t even;
  std::uint16_t odd;
};
inline constexpr PluginScramble kBig5Scramble{0x5A3C, 0xC3A5};
inline constexpr PluginScramble kGb2312Scramble{0x7E19, 0x91E6};

// Cells of the index range that the charset leaves unassigned.
inline constexpr char16_t kPluginUnassigned = u'\uFFFD';

constexpr std::uint16_t ScrambleEntry(std::uint16_t value, std::uint32_t index, PluginScramble scramble) {
  return static_cast<std::uint16_t>(value ^ (index % 2 == 0 ? scramble.even : scramble.odd));
}

// Rows of 157 columns (trails 0x40-0x7E and 0xA1-0xFE); the unassigned end of row 0xA3 and the
// rows 0xC7 and 0xC8 are skipped.
constexpr std::uint16_t Big5PluginIndex(std::uint8_t lead, std::uint8_t trail) {
  const std::uint8_t row = static_cast<std::uint8_t>(lead < 0xC8 ? lead - 0xA1 : lead - 0xA2);
  const std::uint8_t column = static_cast<std::uint8_t>(trail < 0x7F    ? trail - 0x40
                                                        : trail <= 0xA0 ? trail
                                                                        : trail - 0x62);
  const int skip = lead <= 0xA3 ? 0 : lead <= 0xC7 ? 63 : 65;
  return static_cast<std::uint16_t>(row * 157 - skip + column);
}

// The assigned GB2312 cells numbered consecutively: the rows 10-15 and the unassigned cells of
// the symbol rows are skipped.
constexpr std::uint16_t Gb2312PluginIndex(std::uint8_t lead, std::uint8_t trail) {
  struct Skip {
    std::uint16_t from;
    int cells;
  };
  constexpr Skip kSkips[] = {{0x2231, 16}, {0x2265, 2},  {0x2271, 2},  {0x2321, 2},  {0x2521, 11},
                             {0x2621, 8},  {0x2641, 8},  {0x2721, 38}, {0x2751, 15}, {0x2821, 13},
                             {0x2845, 10}, {0x2924, 24}, {0x3021, 15}, {0x5821, 5}};
  const auto code = static_cast<std::uint16_t>(lead * 256 + trail - 0x8080);
  const int row = code >> 8;
  const int cell = code & 0xFF;
  int skipped = 0;
  for (const Skip& skip : kSkips) skipped += code >= skip.from ? skip.cells : 0;
  return static_cast<std::uint16_t>((row - 0x21 - (row >= 0x30 ? 6 : 0)) * 94 + (cell - 0x21) - skipped);
}

}  // namespace reader_text
