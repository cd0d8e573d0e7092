#include "editor_decoder/first_block_reading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "editor_decoder/codeword_correction.h"
#include "editor_decoder/finder_geometry.h"
#include "editor_decoder/mask_tiles.h"
#include "editor_decoder/module_sampling.h"
#include "editor_decoder/qr_decoder.h"
#include "symbol/function_patterns.h"
#include "symbol/interleaving.h"
#include "symbol/placement_path.h"
#include "symbol/version_table.h"

namespace editor_decoder {
namespace {

struct PathCell {
  std::uint8_t x;
  std::uint8_t y;
};

// The data cells of a version in placement order, bit 8 p + 7 - b holding bit b of codeword p.
const std::vector<PathCell>& PlacementCells(int version) {
  static std::array<std::vector<PathCell>, symbol::kMaxVersion + 1> cells;
  static std::array<std::once_flag, symbol::kMaxVersion + 1> laid;
  const auto v = static_cast<std::size_t>(version);
  std::call_once(laid[v], [&] {
    symbol::ModuleMatrix matrix;
    symbol::LayFunctionPatterns(matrix, version);
    symbol::WalkPlacementPath(matrix, symbol::SymbolSize(version), [&](int x, int y) {
      cells[v].push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
      return true;
    });
  });
  return cells[v];
}

// The grid as SampleModules crosses it: module (x, y) lies in the block of reference rows
// segment[y], segment[y] + 1 and columns segment[x], segment[x] + 1, under the crossing of
// column x's line through those two rows and row y's line through those two columns.
class GridCrossings {
 public:
  GridCrossings(SamplingState& s, std::span<const int> indices) : s_(s) {
    std::size_t segment = 0;
    for (int c = 0; c < s.size; ++c) {
      while (segment + 2 < indices.size() && indices[segment + 1] <= c) ++segment;
      segment_[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(segment);
    }
    for (std::size_t i = 0; i + 1 < indices.size(); ++i) {
      const ReferenceLine& above = s.Row(indices[i]);
      const ReferenceLine& below = s.Row(indices[i + 1]);
      const ReferenceLine& leftOf = s.Column(indices[i]);
      const ReferenceLine& rightOf = s.Column(indices[i + 1]);
      for (std::size_t c = 0; c < static_cast<std::size_t>(s.size); ++c) {
        s.columnLines[i][c] = LineThrough(above.points[c], below.points[c]);
        s.rowLines[i][c] = LineThrough(leftOf.points[c], rightOf.points[c]);
      }
    }
  }

  bool Crossing(int x, int y, PointF& p) const {
    const auto cx = static_cast<std::size_t>(x);
    const auto cy = static_cast<std::size_t>(y);
    return IntersectLines(s_.columnLines[segment_[cy]][cx], s_.rowLines[segment_[cx]][cy], p);
  }

 private:
  const SamplingState& s_;
  std::array<std::uint8_t, symbol::kMaxSymbolSize> segment_;
};

}  // namespace

FirstBlock ReadFirstBlock(CQrDecoder& decoder, const SymbolCandidate& candidate,
                          std::span<const int> referenceIndices) {
  const int version = candidate.version;
  if (!symbol::IsValidVersion(version) || !symbol::IsValidLevel(candidate.level)) return FirstBlock::kFails;
  SamplingState& s = decoder.sampling;
  // Grids whose blocks leave modules unsampled keep what an earlier try left there.
  if (referenceIndices.size() < 2 || referenceIndices.size() > kMaxReferenceLines || referenceIndices.front() != 0 ||
      referenceIndices.back() != s.size || s.size != symbol::SymbolSize(version)) {
    return FirstBlock::kUndecided;
  }
  const symbol::CodewordLayout layout = symbol::CodewordLayoutOf(version, candidate.level);
  const symbol::BlockSpec spec = symbol::BlockSpecs(version, candidate.level).first;
  const std::vector<PathCell>& cells = PlacementCells(version);
  const GridCrossings grid(s, referenceIndices);

  std::array<std::uint8_t, symbol::kMaxBlockCodewords> block{};
  for (int i = 0; i < spec.totalCodewords; ++i) {
    const int position = i < spec.dataCodewords ? symbol::DataCodewordPosition(layout, 0, i)
                                                : symbol::EcCodewordPosition(layout, 0, i - spec.dataCodewords);
    unsigned codeword = 0;
    for (std::size_t bit = 0; bit < 8; ++bit) {
      const PathCell cell = cells[8 * static_cast<std::size_t>(position) + bit];
      PointF p;
      // Where the lines do not cross, the sampler takes the pixel of the module before.
      if (!grid.Crossing(cell.x, cell.y, p)) return FirstBlock::kUndecided;
      int value = 0;
      if (!PixelUnder(decoder, p, value)) return FirstBlock::kFails;
      // The sampler stores the pixel as it is, and a value beyond 1 would reach its flags.
      if (value > 1) return FirstBlock::kUndecided;
      codeword = (codeword << 1) | static_cast<unsigned>(value ^ (MaskInverts(candidate.mask, cell.x, cell.y) ? 1 : 0));
    }
    block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(codeword);
  }
  return CorrectBlock(spec.totalCodewords, spec.dataCodewords, block, spec.correctableErrors) ? FirstBlock::kRepairs
                                                                                              : FirstBlock::kFails;
}

}  // namespace editor_decoder
