// Pictures the designed decode cannot read and its further attempts can: mirrored symbols,
// symbols cut tight at an edge of the picture, light-on-dark symbols and symbols photographed at
// a slant; and a page of finders that none reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/perspective_transform.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/slanted_symbol_attempt.h"
#include "symbol/module_matrix.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

// 18 characters of the QR alphanumeric set, within the 20 that version 1 holds at level M in that
// mode. A longer text could push the symbol to a larger version than Picture() asks for.
constexpr const char* kText = "HELLO MIRROR 12345";
constexpr int kModule = 4;
// 16 pixels, exactly the quiet zone on one side. Cropping by this much leaves the outermost
// modules touching the edge of the picture and cuts none of them.
constexpr int kQuiet = 4 * kModule;

// Drawn pixel-exact, as a screenshot of the editor's own picture is: 4 pixels per module, a quiet
// zone of 4 modules.
RenderedImage Picture() {
  // The size is read back from the encoded symbol and not assumed, so the picture still fits if
  // the version changes. With the 21 modules of version 1, a side is (21 + 8) * 4 = 116 pixels.
  const EncodedSymbol s = EncodeForTest(kText, symbol::kLevelM, 1);
  const int side = (s.size + 8) * kModule;
  RenderedImage image{std::vector<std::uint8_t>(static_cast<std::size_t>(side * side), 255), side, side};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Pixel to module, less the 4 quiet modules: pixels 0 to 15 give -4 to -1, pixel 16 gives
      // module 0. The division comes before the subtraction, so it never rounds a negative number
      // towards zero.
      const int mx = x / kModule - 4;
      const int my = y / kModule - 4;
      // The range checks must come before the lookup, as quiet-zone pixels have module numbers
      // outside the symbol. Bit 0 alone says dark; a cell can also carry flags in other bits.
      if (mx >= 0 && my >= 0 && mx < s.size && my < s.size && (s.modules.at(mx, my) & 1) != 0) {
        image.grey[static_cast<std::size_t>(y * side + x)] = 0;
      }
    }
  }
  return image;
}

// The part of `image` from (x0, y0) to (x1, y1), exclusive.
RenderedImage Crop(const RenderedImage& image, int x0, int y0, int x1, int y1) {
  // Starts with no pixels and grows by one row slice per turn, ending at width * height bytes. The
  // rectangle must lie inside the picture, since the iterators are not checked.
  RenderedImage part{{}, x1 - x0, y1 - y0};
  for (int y = y0; y < y1; ++y) {
    const auto row = image.grey.begin() + y * image.width;
    part.grey.insert(part.grey.end(), row + x0, row + x1);
  }
  return part;
}

// Works on its own copy, so the caller's picture stays as drawn. The three finders of the result
// still look like those of a turned symbol, but the modules run in the opposite sense, which no
// rotation undoes.
RenderedImage Mirror(RenderedImage image) {
  for (int y = 0; y < image.height; ++y) {
    std::reverse(image.grey.begin() + y * image.width, image.grey.begin() + (y + 1) * image.width);
  }
  return image;
}

TEST(DecoderFurtherAttempts, SymbolsCutAtAnEdgeOrMirroredAreRead) {
  const RenderedImage full = Picture();
  const int w = full.width;
  const int h = full.height;
  struct Case {
    const char* name;
    RenderedImage image;
  } const cases[] = {
      {"cut at the left", Crop(full, kQuiet, 0, w, h)},
      {"cut at the right", Crop(full, 0, 0, w - kQuiet, h)},
      {"cut at the top", Crop(full, 0, kQuiet, w, h)},
      {"cut at the bottom", Crop(full, 0, 0, w, h - kQuiet)},
      {"cut at all four edges", Crop(full, kQuiet, kQuiet, w - kQuiet, h - kQuiet)},
      {"mirrored", Mirror(full)},
  };
  // The text is fresh for each case, so a result left by an earlier case cannot satisfy a later
  // one. EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(DecodeRendered(c.image, text), DecodeOk) << c.name;
    EXPECT_EQ(text, kText) << c.name;
  }
  // The designed decode alone misses the symbol cut at the right (and the mirrored one).
  const RenderedImage cut = Crop(full, 0, 0, w - kQuiet, h);
  std::string text;
  // Shows that this case really depends on the further attempts. If the designed decode read it
  // too, the checks above could pass without exercising them.
  EXPECT_EQ(DecodeGreyImageAsDesigned(cut.grey, cut.width, cut.height, 128, false, text), DecodeNoSymbol);
}

// The negative is made in the renderer by giving dark modules a brighter grey than light ones, for
// example 255 on 0. The encoded modules themselves stay normal, so the expected text is the usual
// one.
TEST(DecoderFurtherAttempts, LightOnDarkSymbolsAreRead) {
  constexpr const char* kInvertedText = "LIGHT ON DARK 0123456789";
  struct Case {
    const char* name;
    int version;
    RenderOptions options;
  } const cases[] = {
      {"printed in negative", 2, {.moduleSize = 4, .dark = 255, .light = 0}},
      {"a dim display, grey on black", 3, {.moduleSize = 3, .blurRadius = 1, .noise = 4, .dark = 200, .light = 30}},
      {"small and turned", 2, {.moduleSize = 2.5F, .rotationDegrees = 20, .dark = 230, .light = 20}},
  };
  for (const Case& c : cases) {
    const EncodedSymbol s = EncodeForTest(kInvertedText, symbol::kLevelM, c.version);
    const RenderedImage image = RenderMatrix(s.modules, s.size, c.options);
    std::string text;
    // Runs first to establish that the picture is beyond the designed decode; the success below
    // then has to come from a further attempt.
    EXPECT_EQ(DecodeGreyImageAsDesigned(image.grey, image.width, image.height, 128, false, text), DecodeNoSymbol)
        << c.name;
    EXPECT_EQ(DecodeRendered(image, text), DecodeOk) << c.name;
    EXPECT_EQ(text, kInvertedText) << c.name;
  }
}

// Each picture goes through three decodes: the designed one must miss it, the slanted attempt
// called directly must read it, and the full decode must get there as well. The direct call
// separates a fault in the attempt itself from one in the way the full decode reaches it.
TEST(DecoderFurtherAttempts, SlantedSymbolsAreReadThroughAPerspectiveTransform) {
  constexpr const char* kSlantedText = "SLANT 12345";
  struct Case {
    int version;
    float perspectiveX;
    float perspectiveY;
    float rotationDegrees;
  } const cases[] = {
      {1, 0.5F, 0.5F, 0}, {2, 0.35F, 0.35F, 0}, {5, 0.2F, 0.5F, 30}, {7, 0.5F, 0.2F, 10}, {7, 0, 0.7F, 0},
  };
  for (const Case& c : cases) {
    const EncodedSymbol s = EncodeForTest(kSlantedText, symbol::kLevelM, c.version);
    const RenderedImage image = RenderMatrix(s.modules, s.size,
                                             {.moduleSize = 4,
                                              .rotationDegrees = c.rotationDegrees,
                                              .perspectiveX = c.perspectiveX,
                                              .perspectiveY = c.perspectiveY});
    // The binarised picture has one entry per grey pixel and is sized before thresholding fills
    // it. The slanted attempt is handed both pictures, so they must describe the same pixels.
    std::vector<std::uint8_t> global(image.grey.size());
    ThresholdGlobal(image.grey, 128, global);
    // The table has no names, so the message is built from the numbers that tell the cases apart.
    const std::string name = "version " + std::to_string(c.version) + " keystone " + std::to_string(c.perspectiveX) +
                             " x " + std::to_string(c.perspectiveY);
    std::string text;
    EXPECT_EQ(DecodeGreyImageAsDesigned(image.grey, image.width, image.height, 128, false, text), DecodeNoSymbol)
        << name;
    EXPECT_EQ(DecodeSlantedSymbol(image.grey, global, image.width, image.height, false, text), DecodeOk) << name;
    EXPECT_EQ(text, kSlantedText) << name;
    // Without this, the text left by the direct call would let the comparison below pass even if
    // the full decode wrote nothing.
    text.clear();
    EXPECT_EQ(DecodeRendered(image, text), DecodeOk) << name;
    EXPECT_EQ(text, kSlantedText) << name;
  }
}

TEST(DecoderFurtherAttempts, PerspectiveTransformTakesFourPointsOntoFour) {
  // Corners go round the square in order, and the other array follows the same order, because
  // points are paired by index. Corners 0 and 2, and 1 and 3, are therefore the ends of the
  // diagonals used below.
  const std::array<PointF, 4> square{PointF{0, 0}, PointF{10, 0}, PointF{10, 10}, PointF{0, 10}};
  const std::array<PointF, 4> slanted{PointF{5, 7}, PointF{40, 2}, PointF{52, 61}, PointF{-3, 44}};
  const std::optional<PerspectiveTransform> transform = PerspectiveTransform::Between(square, slanted);
  // ASSERT and not EXPECT: the lines below dereference the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(transform);
  for (std::size_t i = 0; i < square.size(); ++i) {
    EXPECT_NEAR((*transform)(square[i]).x, slanted[i].x, 1e-3) << i;
    EXPECT_NEAR((*transform)(square[i]).y, slanted[i].y, 1e-3) << i;
  }
  // Straight lines stay straight: the crossing of the diagonals goes to the crossing of theirs.
  const PointF centre = (*transform)(PointF{5, 5});
  // Cross product of a-b and a-p: zero when p is on the line through a and b, otherwise its
  // distance from the line times the length a-b. The first diagonal is about 72 long, so a
  // tolerance of 0.01 allows about 0.00014 off it.
  const auto side = [](PointF a, PointF b, PointF p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  EXPECT_NEAR(side(slanted[0], slanted[2], centre), 0, 1e-2);
  EXPECT_NEAR(side(slanted[1], slanted[3], centre), 0, 1e-2);
  // Three of four on a line fix no transform.
  EXPECT_FALSE(PerspectiveTransform::Between(square, {PointF{0, 0}, PointF{1, 1}, PointF{2, 2}, PointF{0, 5}}));
}

TEST(DecoderFurtherAttempts, APageOfFindersIsNoSymbol) {
  // Finders of 7 modules, 3 modules apart, 4 x 3 of them.
  RenderedImage page{std::vector<std::uint8_t>(static_cast<std::size_t>(160 * 130), 255), 160, 130};
  // Finders start every 30 pixels from 10 and are 21 wide, so the last ends at pixel 120 across
  // and 90 down, inside the 160 x 130 page. Twelve finders allow 220 choices of three, none of
  // which belongs to a symbol.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      for (int y = 0; y < 7 * 3; ++y) {
        for (int x = 0; x < 7 * 3; ++x) {
          const int mx = x / 3;
          const int my = y / 3;
          // Outer ring and 3 x 3 core; the light ring between them is left over from the white
          // fill. A line through the middle thus shows the finder proportions 1:1:3:1:1.
          const bool ring = mx == 0 || my == 0 || mx == 6 || my == 6;
          const bool core = mx >= 2 && mx <= 4 && my >= 2 && my <= 4;
          if (ring || core) page.grey[static_cast<std::size_t>((10 + row * 30 + y) * 160 + 10 + column * 30 + x)] = 0;
        }
      }
    }
  }
  std::string text;
  EXPECT_EQ(DecodeRendered(page, text), DecodeNoSymbol);
}

}  // namespace
}  // namespace editor_decoder::test
