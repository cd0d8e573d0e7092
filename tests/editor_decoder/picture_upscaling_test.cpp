// The picture at twice its size, and the small symbols that only read at that size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor_decoder/picture_upscaling.h"
#include "editor_decoder/qr_decoder.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

// Worked by hand. In the row of two, the outer results repeat 0 and 160 as there is nothing beyond
// them, and the inner ones are (3 * 0 + 160) / 4 = 40 and (0 + 3 * 160) / 4 = 120. In the
// diagonal, the 10 is 160 with weight 1 of 16.
TEST(PictureUpscaling, InterpolatesBetweenNeighboursAndClampsAtTheEdges) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> grey;
    int width;
    int height;
    std::vector<std::uint8_t> expected;
  } const cases[] = {
      {"one pixel", {77}, 1, 1, {77, 77, 77, 77}},
      {"a row of two", {0, 160}, 2, 1, {0, 40, 120, 160, 0, 40, 120, 160}},
      {"a column of two", {0, 160}, 1, 2, {0, 0, 40, 40, 120, 120, 160, 160}},
      {"a diagonal", {0, 0, 0, 160}, 2, 2, {0, 0, 0, 0, 0, 10, 30, 40, 0, 30, 90, 120, 0, 40, 120, 160}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpscaledTwice(c.grey, c.width, c.height), c.expected) << c.name;
  }
}

TEST(PictureUpscaling, EveryPixelMixesItsFourNeighboursNineThreeThreeOne) {
  constexpr int kWidth = 7, kHeight = 5;
  std::vector<std::uint8_t> grey(kWidth * kHeight);
  // 97 is odd, so the 35 values are all different modulo 256 and a wrongly chosen neighbour is
  // likely to change the result.
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<std::uint8_t>((i * 97 + 13) % 256);
  const std::vector<std::uint8_t> doubled = UpscaledTwice(grey, kWidth, kHeight);
  // Coordinates outside the picture take the nearest edge pixel, the clamping expected of the
  // upscaler.
  auto at = [&](int x, int y) {
    return int{grey[static_cast<std::size_t>(std::clamp(y, 0, kHeight - 1) * kWidth + std::clamp(x, 0, kWidth - 1))]};
  };
  for (int y = 0; y < 2 * kHeight; ++y) {
    for (int x = 0; x < 2 * kWidth; ++x) {
      const int nx = x / 2, ny = y / 2;
      // An even x is the left half of its source pixel, so its other neighbour is to the left; an
      // odd x looks right. At x = 0 this gives -1, which the lookup clamps to 0.
      const int fx = nx + (x % 2 == 0 ? -1 : 1), fy = ny + (y % 2 == 0 ? -1 : 1);
      const int sum = 9 * at(nx, ny) + 3 * at(fx, ny) + 3 * at(nx, fy) + at(fx, fy);
      // The weights add up to 16, and adding 8 first rounds to nearest, halves upwards.
      ASSERT_EQ(doubled[static_cast<std::size_t>(y * 2 * kWidth + x)], (sum + 8) / 16) << x << ", " << y;
    }
  }
}

// A small picture with the symbol at under 2 pixels per module, as a camera frame of 160 x 120
// holds it: too fine for the designed decode, read at twice the size.
TEST(PictureUpscaling, SmallSymbolsInACameraFrameAreRead) {
  constexpr const char* kText = "SMALL FRAME 160 X 120";
  struct Case {
    const char* name;
    int version;
    float moduleSize;
    float rotationDegrees;
  } const cases[] = {
      {"version 2 upright", 2, 1.6F, 0},
      {"version 3 turned", 3, 1.4F, 7},
      {"version 4 upright", 4, 1.8F, 0},
  };
  for (const Case& c : cases) {
    const EncodedSymbol s = EncodeForTest(kText, symbol::kLevelM, c.version);
    RenderOptions options;
    options.moduleSize = c.moduleSize;
    options.rotationDegrees = c.rotationDegrees;
    const RenderedImage image = RenderMatrix(s.modules, s.size, options);
    // Guards the premise of the test: the picture must have no more pixels than a 160 x 120 frame.
    // Version 2 at 1.6 pixels is (25 + 8) * 1.6, about 53 pixels a side before the renderer's
    // margin.
    ASSERT_LE(image.width * image.height, 160 * 120) << c.name;
    std::string text;
    // Must fail at the original size, or the success below would say nothing about upscaling.
    EXPECT_EQ(DecodeGreyImageAsDesigned(image.grey, image.width, image.height, 128, false, text), DecodeNoSymbol)
        << c.name;
    EXPECT_EQ(DecodeRendered(image, text), DecodeOk) << c.name;
    EXPECT_EQ(text, kText) << c.name;
  }
}

}  // namespace
}  // namespace editor_decoder::test
