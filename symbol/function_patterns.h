#pragma once
// Where the function patterns and reserved areas of a symbol lie, and how they are laid into a
// ModuleMatrix. A decoder lays them into a scratch matrix to learn which cells carry no data.

#include <array>
#include <cstdint>

#include "symbol/module_matrix.h"

namespace symbol {

inline constexpr int kFinderSize = 7;
inline constexpr int kAlignmentSize = 5;
inline constexpr int kTimingLine = 6;  // row y = 6 and column x = 6

// Rows of the patterns, bit 6 (finder) or bit 4 (alignment) at x offset 0; 1 = dark.
inline constexpr std::array<std::uint8_t, kFinderSize> kFinderRows{0b1111111, 0b1000001, 0b1011101, 0b1011101,
                                                                   0b1011101, 0b1000001, 0b1111111};
inline constexpr std::array<std::uint8_t, kAlignmentSize> kAlignmentRows{0b11111, 0b10001, 0b10101, 0b10001, 0b11111};

constexpr bool FinderModuleDark(int dx, int dy) {
  return (kFinderRows[static_cast<std::size_t>(dy)] >> (kFinderSize - 1 - dx)) & 1;
}
constexpr bool AlignmentModuleDark(int dx, int dy) {
  return (kAlignmentRows[static_cast<std::size_t>(dy)] >> (kAlignmentSize - 1 - dx)) & 1;
}

struct CellPosition {
  int x;
  int y;
};

// Top-left modules of the finder patterns: top left, top right, bottom left.
constexpr std::array<CellPosition, 3> FinderOrigins(int size) {
  return {{{0, 0}, {size - kFinderSize, 0}, {0, size - kFinderSize}}};
}

// Timing modules at positions 8 to N - 9 are dark at even positions.
constexpr bool TimingModuleDark(int position) { return position % 2 == 0; }

// The always-dark module beside the bottom-left finder.
constexpr CellPosition DarkModulePosition(int size) { return {8, size - 8}; }

// Alignment-pattern centre coordinates of a version including 6 (none for version 1). Centres are
// every pair (p, q) of them except the three that fall inside a finder pattern.
struct AlignmentAxis {
  int count;
  std::array<int, 7> coordinates;
};
AlignmentAxis AlignmentAxisOf(int version);

// True when an alignment pattern is centred at (x, y) in a symbol of this version.
bool IsAlignmentCentre(int version, int x, int y);

// Zeroes the matrix and lays finders, separators, the reserved format strips (light), the version
// information (versions 7 and up), the alignment patterns and the timing lines, in that order,
// as kCellFunction cells (kCellFunctionDark where dark). The dark module is left to the caller,
// which sets it together with the format information.
void LayFunctionPatterns(ModuleMatrix& matrix, int version);

}  // namespace symbol
