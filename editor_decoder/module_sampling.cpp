#include "editor_decoder/module_sampling.h"

#include <algorithm>
#include <array>
#include <span>

#include "editor_decoder/codeword_correction.h"
#include "editor_decoder/finder_geometry.h"
#include "editor_decoder/first_block_reading.h"
#include "editor_decoder/mask_tiles.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/sampling_grid.h"
#include "symbol/function_patterns.h"

namespace editor_decoder {
namespace {

// clang-format off
constexpr std::array<float, kJitterOffsetCount> kJitterOffsets{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -1.5f, 2.0f, -2.0f};
// clang-format on

bool SampleAndCorrect(CQrDecoder& decoder, const SymbolCandidate& candidate) {
  const std::array<int, 2> outer{0, decoder.sampling.size};
  if (ReadFirstBlock(decoder, candidate, outer) == FirstBlock::kFails) return false;
  if (!SampleModules(decoder, candidate.version, outer)) return false;
  UnmaskModules(decoder, candidate.mask);
  return ReadCodewords(decoder.modules, candidate.version, candidate.level, decoder.codewords);
}

}  // namespace

bool PixelUnder(const CQrDecoder& decoder, PointF p, int& value) {
  const int x = static_cast<int>(p.x);
  const int y = static_cast<int>(p.y);
  if (x < 0 || y < 0 || x >= decoder.width || y >= decoder.height) return false;
  value = decoder.PixelAt(x, y);
  return true;
}

bool SampleModules(CQrDecoder& decoder, int version, std::span<const int> referenceIndices) {
  SamplingState& s = decoder.sampling;
  // The symbol model lays the alignment patterns before the timing lines, so a pattern centred
  // on row or column 6 is skipped only inside a finder's square. Sampling rewrites only data
  // modules, so the patterns stay laid from one try to the next.
  if (s.patternVersion != version) {
    symbol::LayFunctionPatterns(decoder.modules, version);
    s.patternVersion = version;
  }
  // Within a block every module of a column shares that column's line, and every module of a
  // row its row's line: each line is measured once per block, not once per module.
  std::array<SlopedLine, symbol::kMaxSymbolSize> columnLines;
  std::array<SlopedLine, symbol::kMaxSymbolSize> rowLines;
  PointF previous{0, 0};
  for (std::size_t i = 0; i + 1 < referenceIndices.size(); ++i) {
    const ReferenceLine& above = s.Row(referenceIndices[i]);
    const ReferenceLine& below = s.Row(referenceIndices[i + 1]);
    const int rowEnd = std::min(referenceIndices[i + 1], s.size);
    for (std::size_t j = 0; j + 1 < referenceIndices.size(); ++j) {
      const ReferenceLine& leftOf = s.Column(referenceIndices[j]);
      const ReferenceLine& rightOf = s.Column(referenceIndices[j + 1]);
      const int columnEnd = std::min(referenceIndices[j + 1], s.size);
      for (int x = referenceIndices[j]; x < columnEnd; ++x) {
        const auto column = static_cast<std::size_t>(x);
        columnLines[column] = LineThrough(above.points[column], below.points[column]);
      }
      for (int y = referenceIndices[i]; y < rowEnd; ++y) {
        const auto row = static_cast<std::size_t>(y);
        rowLines[row] = LineThrough(leftOf.points[row], rightOf.points[row]);
      }
      for (int y = referenceIndices[i]; y < rowEnd; ++y) {
        for (int x = referenceIndices[j]; x < columnEnd; ++x) {
          std::uint8_t& cell = decoder.modules.at(x, y);
          if (cell & kFunctionFlag) continue;
          PointF p;
          if (IntersectLines(columnLines[static_cast<std::size_t>(x)], rowLines[static_cast<std::size_t>(y)], p)) {
            previous = p;
          }
          int value = 0;
          if (!PixelUnder(decoder, previous, value)) return false;
          cell = static_cast<std::uint8_t>(value);
        }
      }
    }
  }
  return true;
}

void UnmaskModules(CQrDecoder& decoder, int mask) {
  if (mask < 0 || mask >= kMaskPatterns) return;  // no condition holds anywhere
  const MaskTile& tile = kMaskTiles[static_cast<std::size_t>(mask)];
  const int size = decoder.sampling.size;
  for (int x = 0; x < size; ++x) {
    const auto& column = tile[static_cast<std::size_t>(x % kMaskPeriod)];
    for (int y0 = 0; y0 < size; y0 += kMaskPeriod) {
      for (int k = 0; k < kMaskPeriod && y0 + k < size; ++k) {
        std::uint8_t& cell = decoder.modules.at(x, y0 + k);
        if (!(cell & kFunctionFlag) && column[static_cast<std::size_t>(k)]) cell ^= 1;
      }
    }
  }
}

bool JitterSearch(CQrDecoder& decoder, const SymbolCandidate& candidate) {
  const SamplingState& s = decoder.sampling;
  const auto tried = std::span(kJitterOffsets).first(static_cast<std::size_t>(s.jitterOffsets));
  for (const float t1 : tried) {
    for (const float t2 : tried) {
      BuildOuterGrid(decoder, s.bottomRight + t1 * s.sx + t2 * s.sy);
      if (SampleAndCorrect(decoder, candidate)) return true;
    }
  }
  return false;
}

}  // namespace editor_decoder
