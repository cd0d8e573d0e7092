/*
 * Marks every fixed module of a symbol in a ModuleMatrix, so that a cell still 0 afterwards is
 * free for data. LayFunctionPatterns clears the matrix and runs the Lay and Reserve steps over it
 * in an order that matters: alignment patterns go only where a cell is still free, and the timing
 * lines come last because they cross cells marked earlier. AlignmentAxisOf supplies the centre
 * coordinates both for laying the patterns and for IsAlignmentCentre.
 */
#include "symbol/function_patterns.h"

#include "symbol/format_version_info.h"
#include "symbol/version_table.h"

namespace symbol {
namespace {

// A light function module is non-zero, which tells it apart from a free cell.
constexpr std::uint8_t kLight = kCellFunction;
constexpr std::uint8_t kDark = kCellFunction | kCellFunctionDark;

constexpr std::uint8_t FunctionCell(bool dark) { return dark ? kDark : kLight; }

void LayFinders(ModuleMatrix& m, int size) {
  for (const CellPosition origin : FinderOrigins(size)) {
    for (int dx = 0; dx < kFinderSize; ++dx) {
      for (int dy = 0; dy < kFinderSize; ++dy)
        m.at(origin.x + dx, origin.y + dy) = FunctionCell(FinderModuleDark(dx, dy));
    }
  }
}

void LaySeparators(ModuleMatrix& m, int size) {
  for (int i = 0; i <= 7; ++i) {
    m.at(7, i) = kLight;             // top left, column
    m.at(i, 7) = kLight;             // top left, row
    m.at(size - 8 + i, 7) = kLight;  // top right, row
    m.at(size - 8, i) = kLight;      // top right, column
    m.at(7, size - 8 + i) = kLight;  // bottom left, column
    m.at(i, size - 8) = kLight;      // bottom left, row
  }
}

// The strips also cross the timing lines at (8, 6) and (6, 8), which LayTimingLines later turns
// dark, and cover the dark module at (8, size - 8), which stays light here.
void ReserveFormatStrips(ModuleMatrix& m, int size) {
  for (int i = 0; i <= 8; ++i) {
    m.at(8, i) = kLight;
    m.at(i, 8) = kLight;
  }
  for (int i = 0; i < 8; ++i) {
    m.at(8, size - 8 + i) = kLight;
    m.at(size - 8 + i, 8) = kLight;
  }
}

// The two copies mirror each other across the diagonal: in version 7 (size 45), bit 4 goes to (1,
// 35) and (35, 1).
void LayVersionInformation(ModuleMatrix& m, int version, int size) {
  if (version < kFirstVersionWithVersionInfo) return;
  const std::uint32_t word = VersionWord(version);
  for (int bit = 0; bit < kVersionBits; ++bit) {
    const std::uint8_t cell = FunctionCell((word >> bit) & 1);
    for (int copy = 0; copy < 2; ++copy) {
      const ModulePosition p = VersionBitPosition(bit, copy, size);
      m.at(p.x, p.y) = cell;
    }
  }
}

void LayAlignmentPattern(ModuleMatrix& m, int cx, int cy) {
  for (int dx = 0; dx < kAlignmentSize; ++dx) {
    for (int dy = 0; dy < kAlignmentSize; ++dy) {
      m.at(cx - 2 + dx, cy - 2 + dy) = FunctionCell(AlignmentModuleDark(dx, dy));
    }
  }
}

// A centre already taken by a finder or its surroundings is skipped, which leaves out exactly the
// three corners shared with the finder patterns.
void LayAlignmentPatterns(ModuleMatrix& m, int version) {
  const AlignmentAxis axis = AlignmentAxisOf(version);
  for (int i = 0; i < axis.count; ++i) {
    for (int j = 0; j < axis.count; ++j) {
      const int cx = axis.coordinates[static_cast<std::size_t>(i)];
      const int cy = axis.coordinates[static_cast<std::size_t>(j)];
      // Version 7 has coordinates 6, 22 and 38, so nine pairs, of which (6, 6), (6, 38) and (38,
      // 6) are skipped.
      if (m.at(cx, cy) & kCellFunction) continue;
      LayAlignmentPattern(m, cx, cy);
    }
  }
}

void LayTimingLines(ModuleMatrix& m, int size) {
  // Runs between the separators at 7 and size - 8, so 8 to 12 in a symbol of 21 modules.
  for (int i = 8; i <= size - 9; ++i) {
    const std::uint8_t cell = FunctionCell(TimingModuleDark(i));
    m.at(i, kTimingLine) = cell;
    m.at(kTimingLine, i) = cell;
  }
}

}  // namespace

AlignmentAxis AlignmentAxisOf(int version) {
  AlignmentAxis axis{};
  if (!IsValidVersion(version) || version < 2) return axis;
  axis.coordinates[0] = 6;
  axis.count = 1;
  // The array holds seven entries and 6 takes the first, so at most six more may follow.
  for (const int c : AlignmentCoordinates(version)) axis.coordinates[static_cast<std::size_t>(axis.count++)] = c;
  return axis;
}

bool IsAlignmentCentre(int version, int x, int y) {
  const AlignmentAxis axis = AlignmentAxisOf(version);
  // With an empty axis the 0 has no effect, since onX and onY then stay false.
  const int last = axis.count > 0 ? axis.coordinates[static_cast<std::size_t>(axis.count - 1)] : 0;
  bool onX = false;
  bool onY = false;
  for (int i = 0; i < axis.count; ++i) {
    onX = onX || axis.coordinates[static_cast<std::size_t>(i)] == x;
    onY = onY || axis.coordinates[static_cast<std::size_t>(i)] == y;
  }
  const bool inFinder = (x == 6 && y == 6) || (x == 6 && y == last) || (x == last && y == 6);
  return onX && onY && !inFinder;
}

void LayFunctionPatterns(ModuleMatrix& matrix, int version) {
  matrix.cells.fill(0);
  if (!IsValidVersion(version)) return;
  const int size = SymbolSize(version);
  LayFinders(matrix, size);
  LaySeparators(matrix, size);
  ReserveFormatStrips(matrix, size);
  LayVersionInformation(matrix, version, size);
  // Must precede the timing lines: they would occupy centres such as (22, 6) in version 7, and
  // those patterns would be skipped.
  LayAlignmentPatterns(matrix, version);
  LayTimingLines(matrix, size);
}

}  // namespace symbol
