// Threshold passes and the order of attempts over them.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/qr_decoder.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The global pass counts a pixel equal to the threshold as dark: 100 gives 1, 101 gives 0. The
// tile pass compares strictly, so the two cannot share one comparison.
TEST(Binarisation, GlobalThresholdIncludesItsValue) {
  const Bytes grey{0, 99, 100, 101, 255};
  Bytes out(grey.size());
  ThresholdGlobal(grey, 100, out);
  EXPECT_EQ(out, (Bytes{1, 1, 1, 0, 0}));
  // The sum is 318. Narrowed to a byte it would wrap to 62 and leave just the first pixel dark.
  ThresholdGlobal(grey, 255 + 255 / 4, out);  // a shifted threshold above 255 darkens everything
  EXPECT_EQ(out, (Bytes{1, 1, 1, 1, 1}));
}

TEST(Binarisation, TilesUseStrictCutsAndLeaveEdgeStripsAlone) {
  constexpr int kWidth = 40, kHeight = 20;  // two whole 16 x 16 tiles, an 8-column and a 4-row strip
  Bytes grey(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      grey[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(x < 16 ? 30 * (x % 4) : 200 + x % 2);
  }
  // The passes write 0 or 1, so a 7 left after the call marks a pixel that was not touched.
  Bytes mid(grey.size(), 7), dark(grey.size(), 7), light(grey.size(), 7);
  ThresholdTiles(grey, kWidth, kHeight, 16, mid, dark, light);
  // First tile: greys 0, 30, 60, 90; cuts mid 45, dark 30, light 60.
  EXPECT_EQ((Bytes{mid[0], mid[1], mid[2], mid[3]}), (Bytes{1, 1, 0, 0}));
  EXPECT_EQ((Bytes{dark[0], dark[1], dark[2], dark[3]}), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ((Bytes{light[0], light[1], light[2], light[3]}), (Bytes{1, 1, 0, 0}));
  // Second tile: greys 200 and 201 give cuts of 200: nothing below.
  EXPECT_EQ(mid[16], 0);
  // Integer division rounds the three cuts down: 401 / 2, 601 / 3 and 602 / 3 each give 200. Pixel
  // 16 equals the cut and this one, 201, lies above it.
  EXPECT_EQ(mid[17], 0);
  for (const std::size_t p :
       {std::size_t{32}, std::size_t{39}, std::size_t{16 * kWidth + 3}, std::size_t{19 * kWidth + 39}}) {
    EXPECT_EQ(mid[p], 7) << p;
    EXPECT_EQ(dark[p], 7) << p;
    EXPECT_EQ(light[p], 7) << p;
  }
}

TEST(Binarisation, HalvingKeepsBlocksWithTwoDarkPixels) {
  // Read as rows of 6, the three blocks sum to 1 + 0 + 0 + 0 = 1, 1 + 1 + 0 + 0 = 2 and 1 + 0 + 0
  // + 1 = 2.
  const Bytes image{1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0};
  Bytes half(3);
  HalveBilevel(image, 6, 3, half);  // the odd last row is dropped
  EXPECT_EQ(half, (Bytes{0, 1, 1}));
}

// The passes work many pixels at a time; each must give what its definition gives pixel by pixel,
// on sizes that leave a rest and on bytes beyond 0 and 1 (a caller's bilevel image may hold any).
TEST(Binarisation, WholeWordPassesMatchTheirPixelDefinitions) {
  std::mt19937 rng(9);
  // Neither side is a multiple of 8, 16 or 32, so each tile size leaves strips, and both are odd,
  // so halving drops a column and a row.
  constexpr int kWidth = 75, kHeight = 41;
  Bytes grey(kWidth * kHeight);
  for (auto& g : grey) g = static_cast<std::uint8_t>(rng());
  Bytes out(grey.size());
  for (const int threshold : {-1, 0, 1, 127, 254, 255, 300}) {
    ThresholdGlobal(grey, threshold, out);
    for (std::size_t p = 0; p < grey.size(); ++p) ASSERT_EQ(out[p], grey[p] <= threshold ? 1 : 0) << threshold;
  }
  for (const int tile : {8, 16, 32}) {
    Bytes mid(grey.size(), 7), dark(grey.size(), 7), light(grey.size(), 7);
    ThresholdTiles(grey, kWidth, kHeight, tile, mid, dark, light);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t p = static_cast<std::size_t>(y * kWidth + x);
        // Dividing and multiplying back rounds down to the tile's first column: x = 70 with tiles
        // of 16 gives 64, and 64 + 16 = 80 passes the width of 75, so that pixel belongs to a
        // strip.
        const int x0 = x / tile * tile, y0 = y / tile * tile;
        if (x0 + tile > kWidth || y0 + tile > kHeight) {
          ASSERT_EQ(mid[p], 7);
          continue;
        }
        int mn = 255, mx = 0;
        for (int v = y0; v < y0 + tile; ++v) {
          for (int u = x0; u < x0 + tile; ++u) {
            mn = std::min<int>(mn, grey[static_cast<std::size_t>(v * kWidth + u)]);
            mx = std::max<int>(mx, grey[static_cast<std::size_t>(v * kWidth + u)]);
          }
        }
        ASSERT_EQ(mid[p], grey[p] < (mn + mx) / 2 ? 1 : 0) << tile;
        ASSERT_EQ(dark[p], grey[p] < (mx + 2 * mn) / 3 ? 1 : 0) << tile;
        ASSERT_EQ(light[p], grey[p] < (mn + 2 * mx) / 3 ? 1 : 0) << tile;
      }
    }
  }
  Bytes bilevel(grey.size());
  // Halving adds byte values rather than counting dark pixels, so a lone 2 or 255 makes its block
  // dark. The 255s catch a sum kept in bytes: 255 + 1 would wrap to 0 and read as light.
  for (auto& b : bilevel) b = static_cast<std::uint8_t>(rng() % 4 == 0 ? 255 : rng() % 3);
  Bytes half((kWidth / 2) * (kHeight / 2));
  HalveBilevel(bilevel, kWidth, kHeight, half);
  for (int y = 0; y < kHeight / 2; ++y) {
    for (int x = 0; x < kWidth / 2; ++x) {
      auto at = [&](int u, int v) { return int{bilevel[static_cast<std::size_t>(v * kWidth + u)]}; };
      const int dark = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
      ASSERT_EQ(half[static_cast<std::size_t>(y * (kWidth / 2) + x)], dark >= 2 ? 1 : 0) << x << ", " << y;
    }
  }
}

// A symbol lit from one side so strongly that no single threshold separates it everywhere.
RenderedImage UnevenlyLit() {
  const EncodedSymbol s = EncodeForTest("SHADOW", symbol::kLevelM, 3);
  RenderedImage image = RenderMatrix(s.modules, s.size, {.moduleSize = 4, .dark = 0, .light = 100});
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t& g = image.grey[static_cast<std::size_t>(y * image.width + x)];
      // The ramp adds 0 at the left edge and just under 150 at the right, so dark modules on the
      // right end up brighter than light ones on the left, which start at 100. The sum stays below
      // 250 and cannot wrap.
      g = static_cast<std::uint8_t>(g + 150 * x / image.width);
    }
  }
  return image;
}

TEST(GreyImageDecoding, LocalThresholdsReadWhatTheGlobalOnesCannot) {
  const RenderedImage image = UnevenlyLit();
  std::string text;
  EXPECT_EQ(DecodeGreyImage(image.grey, image.width, image.height, 125, true, text), DecodeNoSymbol);
  EXPECT_EQ(DecodeGreyImage(image.grey, image.width, image.height, 125, false, text), DecodeOk);
  EXPECT_EQ(text, "SHADOW");
}

TEST(GreyImageDecoding, OneGreyEverywhereIsNoSymbol) {
  // With minimum and maximum equal, a tile's cuts are all 128 and the strict comparison leaves it
  // light; a global threshold can only turn the whole image dark or light.
  const Bytes grey(50 * 50, 128);
  std::string text;
  EXPECT_EQ(DecodeGreyImage(grey, 50, 50, 128, false, text), DecodeNoSymbol);
}

TEST(GreyImageDecoding, DegenerateAndOversizedImages) {
  const Bytes grey(16, 255);
  std::string text;
  EXPECT_EQ(DecodeGreyImage(grey, 0, 4, 127, false, text), DecodeNoSymbol);
  EXPECT_EQ(DecodeGreyImage(grey, 3, 3, 127, false, text), DecodeNoSymbol);
  EXPECT_EQ(DecodeGreyImage(grey, 8, 8, 127, false, text), DecodeBadContent) << "fewer pixels than claimed";
  // More than 256 Mi pixels is refused before anything is allocated.
  EXPECT_EQ(DecodeGreyImage(grey, 20000, 15000, 127, false, text), DecodeNoMemory);
  CQrDecoder decoder;
  // The size check has to come first: 300,000,000 pixels exceed 268,435,456, but the 16 bytes also
  // fall short of the claim. The 3 x 5 image below needs 15 bytes and has them.
  EXPECT_EQ(decoder.DecodeBilevelImage(grey, 20000, 15000), DecodeNoMemory);
  EXPECT_EQ(decoder.DecodeBilevelImage(grey, 3, 5), DecodeNoSymbol);
}

}  // namespace
}  // namespace editor_decoder::test
