#pragma once
// The grid of module centres laid over one symbol candidate while it is being sampled.

#include <array>

#include "editor_decoder/decoder_types.h"
#include "symbol/module_matrix.h"

namespace editor_decoder {

// Reference lines of one symbol: row 0, row 6, one per further alignment coordinate and the
// bottom row (and likewise for columns), at most 9 of each.
inline constexpr int kMaxReferenceLines = 9;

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
  PointF bottomRight;  // computed centre of module (size - 1, size - 1), before any jitter
};

}  // namespace editor_decoder
