/*
 * Tries the decoder's symbol candidates in list order until one yields a text: a sampler fills the
 * modules and corrects the codewords, the first mode indicator is checked, then the data is
 * decoded. The stages hand their results on through the shared decoder object, so each must run
 * after the one before it. Once a candidate's codewords correct, its finders are spent even if its
 * data is then refused, and later candidates that share them are skipped.
 */
#include "editor_decoder/symbol_reading.h"

#include <algorithm>
#include <array>

#include "editor_decoder/data_decoding.h"
#include "editor_decoder/first_block_reading.h"
#include "editor_decoder/module_sampling.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/sampling_grid.h"

namespace editor_decoder {
namespace {

// Highest version sampled through the corner search; from 7 on the grid comes from
// BuildAlignmentGrid.
constexpr int kLastJitterVersion = 6;

// Mode indicators a symbol's data may start with; anything else (ECI, FNC1, undefined) is
// not a symbol this decoder reads.
enum class FirstMode { kRejected, kPlain, kStructuredAppend };

// The mode indicator is the high four bits: 0x41 gives 4, a plain start.
FirstMode ClassifyFirstMode(std::uint8_t firstCodeword) {
  switch (firstCodeword >> 4) {
    case 1:
    case 2:
    case 4:
    case 8: return FirstMode::kPlain;
    case 3: return FirstMode::kStructuredAppend;
    default: return FirstMode::kRejected;
  }
}

// The 20 bits after the mode indicator 3: the part's index, the last index and the parity.
StructuredAppendHeader StructuredAppendHeaderOf(std::span<const std::uint8_t> data) {
  // Needs three bytes. For 0x31 0x2A 0xB0 the index is 1, the total 2 + 1 = 3 and the parity 0xAB.
  return {.index = data[0] & 0x0F, .total = (data[1] >> 4) + 1, .parity = ((data[1] & 0x0F) << 4) | (data[2] >> 4)};
}

bool UsesUsedFinder(const CQrDecoder& decoder, const SymbolCandidate& c) {
  for (const int f : {c.c0, c.c1, c.c2}) {
    if (decoder.finders[static_cast<std::size_t>(f)].used) return true;
  }
  return false;
}

bool SampleCandidate(CQrDecoder& decoder, const SymbolCandidate& c) {
  BuildBaseGrid(decoder, c);
  if (c.version <= kLastJitterVersion) {
    return ComputeBottomRight(decoder, c.version) && JitterSearch(decoder, c);
  }
  if (!BuildAlignmentGrid(decoder, c.version)) return false;
  const SamplingState& s = decoder.sampling;
  const std::span<const int> all(s.lineIndex.data(), static_cast<std::size_t>(s.lineCount));
  // Only a clear failure of the first block stops here, before the cost of sampling every module.
  if (ReadFirstBlock(decoder, c, all) == FirstBlock::kFails) return false;
  if (!SampleModules(decoder, c.version, all)) return false;
  // The mask must come off first, as the codewords are stored under it.
  UnmaskModules(decoder, c.mask);
  return ReadCodewords(decoder.modules, c.version, c.level, decoder.codewords);
}

// The read symbol's finders, and any other candidate close to one of them (a second detection
// of the same pattern), take no further part in this attempt.
void MarkFindersUsed(CQrDecoder& decoder, const SymbolCandidate& c) {
  const std::array<int, 3> own{c.c0, c.c1, c.c2};
  for (std::size_t k = 0; k < own.size(); ++k) {
    FinderCandidate& f = decoder.finders[static_cast<std::size_t>(own[k])];
    const FinderCorners& corners = c.corners[k];
    // The shorter diagonal keeps the radius small on a skewed finder; seven modules square give a
    // diagonal of about 9.9, so a radius of about 2.5 modules.
    const float diagonal = std::min(Distance(corners[kTopLeft], corners[kBottomRight]),
                                    Distance(corners[kTopRight], corners[kBottomLeft]));
    for (int i = 0; i < decoder.finderCount; ++i) {
      FinderCandidate& other = decoder.finders[static_cast<std::size_t>(i)];
      if (!other.used && Distance({other.x, other.y}, {f.x, f.y}) < diagonal / 4) other.used = 1;
    }
  }
  // Set outright, because the strict comparison above misses even the finder itself when the
  // diagonal is 0.
  for (const int i : own) decoder.finders[static_cast<std::size_t>(i)].used = 1;
}

}  // namespace

int ReadSymbol(CQrDecoder& decoder) { return ReadSymbolWith(decoder, SampleCandidate); }

int ReadSymbolWith(CQrDecoder& decoder, CandidateSampler sample) {
  for (const SymbolCandidate& c : decoder.symbols) {
    if (UsesUsedFinder(decoder, c)) continue;
    if (!sample(decoder, c)) continue;
    MarkFindersUsed(decoder, c);
    // Without data codewords there is no first byte to classify.
    if (decoder.codewords.dataCount <= 0) continue;
    const FirstMode mode = ClassifyFirstMode(decoder.codewords.bytes[0]);
    if (mode == FirstMode::kRejected) continue;
    if (DecodeData(c.version, decoder.codewords.dataCount, decoder.codewords.data(),
                   mode == FirstMode::kStructuredAppend, decoder.text)) {
      const PointF topLeft = c.corners[0][kTopLeft];
      const PointF topRight = c.corners[1][kTopRight];
      const PointF bottomLeft = c.corners[2][kBottomLeft];
      // The fourth corner completes a parallelogram: (10,10), (50,12) and (8,50) give (48,52).
      decoder.outline = {topLeft, topRight, topRight + bottomLeft - topLeft, bottomLeft};
      decoder.facts = {.version = c.version,
                       .level = c.level,
                       .mask = c.mask,
                       .correctedCodewords = decoder.codewords.correctedCount,
                       .structuredAppend = mode == FirstMode::kStructuredAppend
                                               ? std::optional(StructuredAppendHeaderOf(decoder.codewords.data()))
                                               : std::nullopt,
                       .outline = std::nullopt};
      return 1;
    }
  }
  return 0;
}

}  // namespace editor_decoder
