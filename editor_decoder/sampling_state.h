#pragma once
// The grid of module centres laid over one symbol candidate while it is being sampled.

#include <array>
#include <cstddef>
#include <span>

#include "editor_decoder/decoder_types.h"
#include "editor_decoder/finder_geometry.h"
#include "symbol/module_matrix.h"

namespace editor_decoder {

// Reference lines of one symbol: row 0, row 6, one per further alignment coordinate and the
// bottom row (and likewise for columns), at most 9 of each.
inline constexpr int kMaxReferenceLines = 9;

// The corner jitter of versions 1 to 6 moves the bottom-right module centre by 0, +-0.5, ... +-2
// column and row steps: nine offsets each way, all of which the designed decode tries. The
// further attempts on a picture at twice its size try the first three (0 and +-0.5):
// its modules are smooth and wide there, and every symbol those attempts read on the shared sets
// read within half a module of the computed corner.
inline constexpr int kJitterOffsetCount = 9;
inline constexpr int kNearJitterOffsetCount = 3;

// The image position of every module centre along one module row or column.
struct ReferenceLine {
  std::array<PointF, symbol::kMaxSymbolSize> points{};
};

struct SamplingState {
  int size = 0;
  PointF sx;  // one module to the right at the top-left finder
  PointF sy;  // one module down at the top-left finder
  PointF gx;  // growth of the column step per module column
  PointF gy;  // growth of the row step per module row
  // Reference indices in ascending order. The last one is `size` and names the bottom row
  // (right column), whose points are those of module row (column) size - 1.
  int lineCount = 0;
  std::array<int, kMaxReferenceLines> lineIndex{};
  std::array<ReferenceLine, kMaxReferenceLines> rows{};
  std::array<ReferenceLine, kMaxReferenceLines> columns{};
  // Per block of rows (columns) between two reference lines, the line through each column's
  // (row's) two reference points: kept here for the first block's reading, which measures them
  // anew for every grid it is asked about.
  std::array<std::array<SlopedLine, symbol::kMaxSymbolSize>, kMaxReferenceLines - 1> columnLines{};
  std::array<std::array<SlopedLine, symbol::kMaxSymbolSize>, kMaxReferenceLines - 1> rowLines{};
  PointF bottomRight;                      // computed centre of module (size - 1, size - 1), before any jitter
  int patternVersion = 0;                  // the version whose function patterns the module matrix holds
  int jitterOffsets = kJitterOffsetCount;  // how many of the jitter offsets each way are tried

  // Starts a new grid whose reference lines have these indices (ascending, at most 9).
  void SetLineIndices(std::span<const int> indices) {
    lineCount = static_cast<int>(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) lineIndex[i] = indices[i];
  }
  ReferenceLine& Row(int index) { return rows[SlotOf(index)]; }
  ReferenceLine& Column(int index) { return columns[SlotOf(index)]; }
  const ReferenceLine& Row(int index) const { return rows[SlotOf(index)]; }
  const ReferenceLine& Column(int index) const { return columns[SlotOf(index)]; }

 private:
  std::size_t SlotOf(int index) const {
    std::size_t slot = 0;
    while (slot + 1 < static_cast<std::size_t>(lineCount) && lineIndex[slot] != index) ++slot;
    return slot;
  }
};

}  // namespace editor_decoder
