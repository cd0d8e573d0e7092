// The picture at twice its size, and the small symbols that only read at that size.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor_decoder/picture_upscaling.h"
#include "editor_decoder/qr_decoder.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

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
    ASSERT_LE(image.width * image.height, 160 * 120) << c.name;
    std::string text;
    EXPECT_EQ(DecodeGreyImageAsDesigned(image.grey, image.width, image.height, 128, false, text), DecodeNoSymbol)
        << c.name;
    EXPECT_EQ(DecodeRendered(image, text), DecodeOk) << c.name;
    EXPECT_EQ(text, kText) << c.name;
  }
}

}  // namespace
}  // namespace editor_decoder::test
