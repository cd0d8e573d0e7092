// Pictures the designed decode cannot read and its further attempts can: mirrored symbols and
// symbols cut tight at an edge of the picture; and a page of finders that none reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor_decoder/qr_decoder.h"
#include "symbol/module_matrix.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

constexpr const char* kText = "HELLO MIRROR 12345";
constexpr int kModule = 4;
constexpr int kQuiet = 4 * kModule;

// Drawn pixel-exact, as a screenshot of the editor's own picture is: 4 pixels per module, a quiet
// zone of 4 modules.
RenderedImage Picture() {
  const EncodedSymbol s = EncodeForTest(kText, symbol::kLevelM, 1);
  const int side = (s.size + 8) * kModule;
  RenderedImage image{std::vector<std::uint8_t>(static_cast<std::size_t>(side * side), 255), side, side};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int mx = x / kModule - 4;
      const int my = y / kModule - 4;
      if (mx >= 0 && my >= 0 && mx < s.size && my < s.size && (s.modules.at(mx, my) & 1) != 0) {
        image.grey[static_cast<std::size_t>(y * side + x)] = 0;
      }
    }
  }
  return image;
}

// The part of `image` from (x0, y0) to (x1, y1), exclusive.
RenderedImage Crop(const RenderedImage& image, int x0, int y0, int x1, int y1) {
  RenderedImage part{{}, x1 - x0, y1 - y0};
  for (int y = y0; y < y1; ++y) {
    const auto row = image.grey.begin() + y * image.width;
    part.grey.insert(part.grey.end(), row + x0, row + x1);
  }
  return part;
}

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
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(DecodeRendered(c.image, text), DecodeOk) << c.name;
    EXPECT_EQ(text, kText) << c.name;
  }
  // The designed decode alone misses the symbol cut at the right (and the mirrored one).
  const RenderedImage cut = Crop(full, 0, 0, w - kQuiet, h);
  std::string text;
  EXPECT_EQ(DecodeGreyImageAsDesigned(cut.grey, cut.width, cut.height, 128, false, text), DecodeNoSymbol);
}

TEST(DecoderFurtherAttempts, APageOfFindersIsNoSymbol) {
  // Finders of 7 modules, 3 modules apart, 4 x 3 of them.
  RenderedImage page{std::vector<std::uint8_t>(static_cast<std::size_t>(160 * 130), 255), 160, 130};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      for (int y = 0; y < 7 * 3; ++y) {
        for (int x = 0; x < 7 * 3; ++x) {
          const int mx = x / 3;
          const int my = y / 3;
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
