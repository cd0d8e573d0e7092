#include "editor_decoder/binarisation.h"

#include <algorithm>
#include <cstddef>

namespace editor_decoder {
namespace {

std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

struct TileRange {
  std::uint8_t darkest = 255;
  std::uint8_t lightest = 0;
};

TileRange RangeOfTile(std::span<const std::uint8_t> grey, int width, int x0, int y0, int tile) {
  TileRange range;
  for (int y = y0; y < y0 + tile; ++y) {
    // Plain minimum and maximum over the row piece, which the compiler runs many pixels at a
    // time; the iterator search of the standard library goes pixel by pixel.
    const std::uint8_t* row = grey.data() + Index(x0, y, width);
    for (int i = 0; i < tile; ++i) {
      range.darkest = std::min(range.darkest, row[i]);
      range.lightest = std::max(range.lightest, row[i]);
    }
  }
  return range;
}

}  // namespace

void ThresholdGlobal(std::span<const std::uint8_t> grey, int threshold, std::span<std::uint8_t> out) {
  for (std::size_t p = 0; p < grey.size(); ++p) out[p] = grey[p] <= threshold ? 1 : 0;
}

void ThresholdTiles(std::span<const std::uint8_t> grey, int width, int height, int tile, std::span<std::uint8_t> mid,
                    std::span<std::uint8_t> dark, std::span<std::uint8_t> light) {
  for (int y0 = 0; y0 + tile <= height; y0 += tile) {
    for (int x0 = 0; x0 + tile <= width; x0 += tile) {
      const TileRange r = RangeOfTile(grey, width, x0, y0, tile);
      const int midCut = (r.darkest + r.lightest) / 2;
      const int darkCut = (r.lightest + 2 * r.darkest) / 3;
      const int lightCut = (r.darkest + 2 * r.lightest) / 3;
      for (int y = y0; y < y0 + tile; ++y) {
        // Row pieces rather than indexed pixels, so that the three comparisons run many pixels
        // at a time.
        const std::size_t start = Index(x0, y, width);
        const std::uint8_t* g = grey.data() + start;
        std::uint8_t* m = mid.data() + start;
        std::uint8_t* d = dark.data() + start;
        std::uint8_t* l = light.data() + start;
        for (int i = 0; i < tile; ++i) {
          m[i] = g[i] < midCut ? 1 : 0;
          d[i] = g[i] < darkCut ? 1 : 0;
          l[i] = g[i] < lightCut ? 1 : 0;
        }
      }
    }
  }
}

void HalveBilevel(std::span<const std::uint8_t> image, int width, int height, std::span<std::uint8_t> out) {
  const int halfWidth = width / 2;
  const int halfHeight = height / 2;
  for (int y = 0; y < halfHeight; ++y) {
    for (int x = 0; x < halfWidth; ++x) {
      const int dark = image[Index(2 * x, 2 * y, width)] + image[Index(2 * x + 1, 2 * y, width)] +
                       image[Index(2 * x, 2 * y + 1, width)] + image[Index(2 * x + 1, 2 * y + 1, width)];
      out[Index(x, y, halfWidth)] = dark >= 2 ? 1 : 0;
    }
  }
}

}  // namespace editor_decoder
