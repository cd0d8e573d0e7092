// The first block's reading against reading the whole grid: it may reject only grids that the
// whole reading rejects too.

#include "editor_decoder/first_block_reading.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "editor_decoder/codeword_correction.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/module_sampling.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/sampling_grid.h"
#include "editor_decoder/symbol_candidates.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

// Counts the two definite verdicts over the grids tried for one version, while kUndecided goes
// into neither. Both must reach 1 at the end of a round, because the comparison alone would also
// pass for a reader that never commits itself.
struct Tally {
  int repairs = 0;
  int fails = 0;
};

// Reads the grid whole, as the sampler does, and checks the first block's verdict against it.
void CompareOnGrid(CQrDecoder& decoder, const SymbolCandidate& c, std::span<const int> indices, Tally& tally) {
  // Taken before the modules are sampled and unmasked for this grid, so the verdict cannot lean on
  // the whole reading's result.
  const FirstBlock verdict = ReadFirstBlock(decoder, c, indices);
  bool whole = SampleModules(decoder, c.version, indices);
  // A grid that cannot be sampled counts as unreadable, and its modules are not unmasked.
  if (whole) {
    UnmaskModules(decoder, c.mask);
    whole = ReadCodewords(decoder.modules, c.version, c.level, decoder.codewords);
  }
  // The check runs one way only. kRepairs promises nothing about the blocks after the first, so
  // the whole reading may still fail there.
  if (verdict == FirstBlock::kFails) {
    EXPECT_FALSE(whole) << "version " << c.version;
  }
  tally.repairs += verdict == FirstBlock::kRepairs ? 1 : 0;
  tally.fails += verdict == FirstBlock::kFails ? 1 : 0;
}

struct GridCase {
  int version;
  symbol::EcLevel level;
};

TEST(FirstBlockReading, RejectsOnlyGridsThatCannotRead) {
  constexpr std::array<GridCase, 5> kCases{
      {{1, symbol::kLevelL}, {3, symbol::kLevelH}, {6, symbol::kLevelQ}, {8, symbol::kLevelM}, {14, symbol::kLevelH}}};
  // Used for both directions, these give 81 grids per small version, from the computed corner (0,
  // 0) to one pushed off by 2 sx and 2 sy.
  constexpr std::array<float, 9> kOffsets{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -1.5f, 2.0f, -2.0f};
  for (const GridCase& g : kCases) {
    const EncodedSymbol s = EncodeForTest("FIRST BLOCK", g.level, g.version);
    const RenderedImage image = RenderMatrix(s.modules, s.size, {.moduleSize = 5, .rotationDegrees = 3});
    std::vector<std::uint8_t> binary(image.grey.size());
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = image.grey[i] < 128 ? 1 : 0;
    CQrDecoder decoder;
    // The decoder holds only a pointer to the pixels, so binary has to outlive every reading in
    // this round.
    decoder.image = binary.data();
    decoder.width = image.width;
    decoder.height = image.height;
    ASSERT_GE(ScanFinders(decoder), 3) << g.version;
    ASSERT_GE(FindSymbols(decoder), 1) << g.version;
    const SymbolCandidate c = decoder.symbols.front();
    ASSERT_EQ(c.version, g.version);
    BuildBaseGrid(decoder, c);
    Tally tally;
    if (g.version >= 7) {
      ASSERT_TRUE(BuildAlignmentGrid(decoder, g.version));
      const SamplingState& state = decoder.sampling;
      // Only the first lineCount entries of lineIndex belong to this grid, hence the shortened
      // span.
      CompareOnGrid(decoder, c, std::span(state.lineIndex).first(static_cast<std::size_t>(state.lineCount)), tally);
      // The same grid read as one block between the outer lines, and with a wrong mask.
      const std::array<int, 2> outer{0, state.size};
      CompareOnGrid(decoder, c, outer, tally);
      SymbolCandidate masked = c;
      // The remainder keeps the mask within 0 to 7 and always changes it: 7 becomes 0.
      masked.mask = (c.mask + 1) % 8;
      CompareOnGrid(decoder, masked, outer, tally);
    } else {
      ASSERT_TRUE(ComputeBottomRight(decoder, g.version));
      const std::array<int, 2> outer{0, decoder.sampling.size};
      const SamplingState& state = decoder.sampling;
      for (const float t1 : kOffsets) {
        for (const float t2 : kOffsets) {
          BuildOuterGrid(decoder, state.bottomRight + t1 * state.sx + t2 * state.sy);
          CompareOnGrid(decoder, c, outer, tally);
        }
      }
    }
    EXPECT_GE(tally.repairs, 1) << "version " << g.version;
    EXPECT_GE(tally.fails, 1) << "version " << g.version;
  }
}

TEST(FirstBlockReading, LeavesUnusualGridsToTheWholeReading) {
  CQrDecoder decoder;
  std::vector<std::uint8_t> light(64 * 64, 0);
  decoder.image = light.data();
  decoder.width = decoder.height = 64;
  // No finder scan runs here, so the size is set by hand. It is 21 for version 1, and the lines
  // {0, 10} therefore stop short of the symbol's far side.
  decoder.sampling.size = symbol::SymbolSize(1);
  SymbolCandidate c;
  c.version = 1;
  const std::array<int, 2> partial{0, 10};
  EXPECT_EQ(ReadFirstBlock(decoder, c, partial), FirstBlock::kUndecided);
  // QR versions start at 1. Even with lines that span the full size, version 0 is a definite
  // failure and not an undecided case.
  c.version = 0;
  const std::array<int, 2> outer{0, decoder.sampling.size};
  EXPECT_EQ(ReadFirstBlock(decoder, c, outer), FirstBlock::kFails);
}

}  // namespace
}  // namespace editor_decoder::test
