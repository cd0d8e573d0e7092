// The sampling grid's quadratic law, function-pattern flags, alignment location and the corner
// jitter of versions 2 to 6.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor_decoder/alignment_location.h"
#include "editor_decoder/module_sampling.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/reference_lines.h"
#include "symbol/function_patterns.h"
#include "symbol/mask_patterns.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

PointF LawPoint(PointF p, PointF d, PointF g, int i) {
  const float fi = static_cast<float>(i);
  return p + d * fi + g * (fi * (fi - 1) / 2);
}

TEST(ReferenceLines, InterpolationAndExtrapolationFollowTheLaw) {
  // A line whose step grows strongly, as under perspective: the extrapolated part must continue
  // it exactly, not with the mean step of the known part.
  const PointF p{10, 20}, d{5, 0.5f}, g{0.2f, 0.05f};
  constexpr int kKnown = 30;
  constexpr int kLast = 36;
  ReferenceLine line;
  line.points[0] = p;
  line.points[kKnown] = LawPoint(p, d, g, kKnown);
  InterpolateLine(line, 0, kKnown, g);
  ExtrapolateLine(line, kKnown, kLast, g);
  for (int i = 0; i <= kLast; ++i) {
    EXPECT_NEAR(line.points[i].x, LawPoint(p, d, g, i).x, 1e-3f) << i;
    EXPECT_NEAR(line.points[i].y, LawPoint(p, d, g, i).y, 1e-3f) << i;
  }
}

TEST(ModuleSampling, AlignmentPatternsOnTheTimingLinesAreFlagged) {
  // Version 7 has patterns centred at (22, 6) and (6, 22); read as data they would spoil every block.
  CQrDecoder decoder;
  decoder.sampling.size = symbol::SymbolSize(7);
  std::vector<std::uint8_t> light(100 * 100, 0);
  decoder.image = light.data();
  decoder.width = decoder.height = 100;
  const std::array<int, 2> none{0, 0};
  ASSERT_TRUE(SampleModules(decoder, 7, none));
  for (const auto& [x, y] : {std::pair{22, 6}, {6, 22}, {20, 4}, {24, 8}, {22, 22}, {38, 22}}) {
    EXPECT_TRUE(decoder.modules.at(x, y) & kFunctionFlag) << x << ", " << y;
  }
  EXPECT_FALSE(decoder.modules.at(21, 9) & kFunctionFlag);
}

TEST(ModuleSampling, UnmaskingSparesFunctionModules) {
  CQrDecoder decoder;
  decoder.sampling.size = symbol::SymbolSize(1);
  symbol::LayFunctionPatterns(decoder.modules, 1);
  UnmaskModules(decoder, 1);  // rows of even index
  EXPECT_EQ(decoder.modules.at(10, 10), 1);
  EXPECT_EQ(decoder.modules.at(10, 11), 0);
  EXPECT_EQ(decoder.modules.at(8, 0) & 1, 0);  // format area, row 0
}

TEST(ModuleSampling, UnmaskingFollowsEveryMaskConditionAcrossTheLargestSymbol) {
  for (int mask = 0; mask < 8; ++mask) {
    CQrDecoder decoder;
    decoder.sampling.size = symbol::SymbolSize(40);
    symbol::LayFunctionPatterns(decoder.modules, 40);
    UnmaskModules(decoder, mask);
    for (int x = 0; x < decoder.sampling.size; ++x) {
      for (int y = 0; y < decoder.sampling.size; ++y) {
        const std::uint8_t cell = decoder.modules.at(x, y);
        if (cell & kFunctionFlag) continue;
        ASSERT_EQ(cell, symbol::MaskCondition(mask, x, y) ? 1 : 0) << mask << ": " << x << ", " << y;
      }
    }
  }
}

// A symbol drawn with 4-pixel modules and a known offset, so that module centres are known.
struct AlignedSymbol {
  RenderedImage image;
  CQrDecoder decoder;

  explicit AlignedSymbol(int version) {
    const EncodedSymbol s = EncodeForTest("ALIGN", symbol::kLevelM, version);
    image = RenderMatrix(s.modules, s.size, {});
    decoder.image = image.grey.data();  // dark pixels are 0 here; binarise below
    binary.resize(image.grey.size());
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = image.grey[i] < 128;
    decoder.image = binary.data();
    decoder.width = image.width;
    decoder.height = image.height;
    decoder.sampling.sx = {4, 0};
    decoder.sampling.sy = {0, 4};
  }
  // Pixel centre of module (x, y): 4 quiet modules and the renderer's 1-pixel margin.
  static PointF Centre(int x, int y) { return {17 + 4.0f * x + 2, 17 + 4.0f * y + 2}; }
  std::vector<std::uint8_t> binary;
};

TEST(AlignmentLocation, FindsThePatternNearItsPrediction) {
  AlignedSymbol a(2);
  const PointF truth = AlignedSymbol::Centre(18, 18);
  EXPECT_TRUE(IsAlignmentCentre(a.decoder, truth));
  EXPECT_FALSE(IsAlignmentCentre(a.decoder, AlignedSymbol::Centre(3, 3))) << "a finder's centre is too large";
  for (const PointF offset : {PointF{0, 0}, PointF{5, -3}, PointF{-4, 4}}) {
    const PointF located = LocateAlignment(a.decoder, truth + offset);
    EXPECT_NEAR(located.x, truth.x, 0.6f);
    EXPECT_NEAR(located.y, truth.y, 0.6f);
  }
}

TEST(AlignmentLocation, LeavesThePredictionWhenNoPatternIsSeen) {
  AlignedSymbol a(2);
  std::fill(a.binary.begin(), a.binary.end(), 0);
  const PointF predicted{60.3f, 61.7f};
  const PointF located = LocateAlignment(a.decoder, predicted);
  EXPECT_FLOAT_EQ(located.x, predicted.x);
  EXPECT_FLOAT_EQ(located.y, predicted.y);
}

TEST(JitterSearch, DistortedBottomRightIsStillRead) {
  // The bottom-right quarter of a version 3 symbol pushed outwards by a module and a half, as a
  // sheet that bends there would: only a moved corner samples it right.
  const EncodedSymbol s = EncodeForTest("JITTER", symbol::kLevelH, 3);
  RenderedImage image = RenderMatrix(s.modules, s.size, {.moduleSize = 6});
  RenderedImage bent = image;
  const int start = (4 + 15) * 6;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (x < start || y < start) continue;
      const int sx = start + (x - start) * 32 / 36;
      const int sy = start + (y - start) * 32 / 36;
      bent.grey[static_cast<std::size_t>(y * image.width + x)] =
          image.grey[static_cast<std::size_t>(sy * image.width + sx)];
    }
  }
  std::string text;
  ASSERT_EQ(DecodeRendered(bent, text), DecodeOk);
  EXPECT_EQ(text, "JITTER");
}

}  // namespace
}  // namespace editor_decoder::test
