// Pairing finders into symbol candidates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/symbol_candidates.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

TEST(SymbolCandidates, VersionEstimatesSettle) {
  struct Case {
    int e1, e2, expected;
  } const cases[] = {
      {3, 3, 3},   // small estimates that agree fix the version
      {3, 4, -1},  // small ones must agree exactly
      {0, 0, -1},  // version 0 names no symbol
      {6, 10, 0},  // larger ones within 4: the version information decides
      {12, 16, 0}, {12, 17, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SettleVersion(c.e1, c.e2), c.expected) << c.e1 << ", " << c.e2;
}

TEST(SymbolCandidates, EstimateFromFinderSpacing) {
  // Finder centres of a version v symbol lie 4 v + 10 modules apart.
  for (const int version : {1, 6, 7, 40}) EXPECT_EQ(EstimateVersion(4.0f * (4 * version + 10), 4.0f), version);
  EXPECT_EQ(EstimateVersion(100, 0), -1);
}

std::vector<SymbolCandidate> CandidatesOf(const symbol::ModuleMatrix& modules, int size, const RenderOptions& o,
                                          CQrDecoder& decoder, std::vector<std::uint8_t>& bilevel) {
  const RenderedImage image = RenderMatrix(modules, size, o);
  bilevel.resize(image.grey.size());
  ThresholdGlobal(image.grey, 127, bilevel);
  decoder.image = bilevel.data();
  decoder.width = image.width;
  decoder.height = image.height;
  EXPECT_GE(ScanFinders(decoder), 3);
  FindSymbols(decoder);
  return decoder.symbols;
}

TEST(SymbolCandidates, CornerFinderComesFirstAtAnyRotation) {
  const EncodedSymbol s = EncodeForTest("ORIENTATION", symbol::kLevelL, 4);
  for (const float degrees : {0.0f, 80.0f, 170.0f, 260.0f}) {
    CQrDecoder decoder;
    std::vector<std::uint8_t> bilevel;
    const std::vector<SymbolCandidate> found =
        CandidatesOf(s.modules, s.size, {.rotationDegrees = degrees}, decoder, bilevel);
    ASSERT_EQ(found.size(), 1u) << degrees;
    const SymbolCandidate& c = found[0];
    EXPECT_EQ(c.version, 4);
    // The corner finder is the one whose two neighbours are equally far: the right angle.
    const PointF z0{decoder.finders[c.c0].x, decoder.finders[c.c0].y};
    const PointF z1{decoder.finders[c.c1].x, decoder.finders[c.c1].y};
    const PointF z2{decoder.finders[c.c2].x, decoder.finders[c.c2].y};
    EXPECT_NEAR(Distance(z0, z1), Distance(z0, z2), 1.0f);
    EXPECT_NEAR(Distance(z1, z2), Distance(z0, z1) * 1.41421f, 2.0f);
    // Corners of the corner finder span its 7 modules.
    EXPECT_NEAR(Distance(c.corners[0][kTopLeft], c.corners[0][kTopRight]), 28.0f, 1.5f);
    EXPECT_NEAR(Distance(c.corners[1][kTopLeft], c.corners[1][kTopRight]), 28.0f, 1.5f);
    EXPECT_NEAR(Distance(c.corners[2][kTopLeft], c.corners[2][kBottomLeft]), 28.0f, 1.5f);
  }
}

// A page of finder patterns and nothing else, 7 x 7 modules three modules apart: every finder
// has neighbours at the spacings and angles of a symbol's.
std::vector<std::uint8_t> FinderPage(int columns, int rows, int module, int& width, int& height) {
  constexpr int kFinder = 7;
  constexpr int kGap = 3;
  const int cell = (kFinder + kGap) * module;
  width = columns * cell + kGap * module;
  height = rows * cell + kGap * module;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      for (int y = 0; y < kFinder * module; ++y) {
        for (int x = 0; x < kFinder * module; ++x) {
          if (std::max(std::abs(x / module - 3), std::abs(y / module - 3)) == 2) continue;  // light ring
          const int px = kGap * module + c * cell + x;
          const int py = kGap * module + r * cell + y;
          grey[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)] = 0;
        }
      }
    }
  }
  return grey;
}

TEST(SymbolCandidates, PageOfFindersGivesNoCandidate) {
  // Finders with another finder between them are never paired, and the small-version triples
  // left fail their timing lines, so the page is rejected before any sampling.
  int width = 0, height = 0;
  const std::vector<std::uint8_t> grey = FinderPage(6, 4, 3, width, height);
  std::vector<std::uint8_t> bilevel(grey.size());
  ThresholdGlobal(grey, 127, bilevel);
  CQrDecoder decoder;
  decoder.image = bilevel.data();
  decoder.width = width;
  decoder.height = height;
  ASSERT_EQ(ScanFinders(decoder), 24);
  EXPECT_EQ(FindSymbols(decoder), 0);
  std::string text;
  EXPECT_EQ(DecodeGreyImage(grey, width, height, 127, false, text), DecodeNoSymbol);
}

}  // namespace
}  // namespace editor_decoder::test
