#include "editor_decoder/binarisation.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace editor_decoder {
namespace {

std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

struct TileRange {
  std::uint8_t darkest = 255;
  std::uint8_t lightest = 0;
};

// `Tile` is the tile's side, known when compiled for the two sizes used, so that each row piece
// is handled many pixels at a time.
template <int Tile>
TileRange RangeOfTile(const std::uint8_t* grey, int width, int x0, int y0, int tile) {
  const int side = Tile > 0 ? Tile : tile;
  std::uint8_t darkest = 255;
  std::uint8_t lightest = 0;
  for (int y = y0; y < y0 + side; ++y) {
    const std::uint8_t* row = grey + Index(x0, y, width);
    for (int i = 0; i < side; ++i) {
      darkest = std::min(darkest, row[i]);
      lightest = std::max(lightest, row[i]);
    }
  }
  return {darkest, lightest};
}

template <int Tile>
void ThresholdTilesOf(const std::uint8_t* __restrict grey, int width, int height, int tile,
                      std::uint8_t* __restrict mid, std::uint8_t* __restrict dark, std::uint8_t* __restrict light) {
  const int side = Tile > 0 ? Tile : tile;
  for (int y0 = 0; y0 + side <= height; y0 += side) {
    for (int x0 = 0; x0 + side <= width; x0 += side) {
      const TileRange r = RangeOfTile<Tile>(grey, width, x0, y0, tile);
      // Every cut lies between the darkest and the lightest grey, so it fits a byte.
      const auto midCut = static_cast<std::uint8_t>((r.darkest + r.lightest) / 2);
      const auto darkCut = static_cast<std::uint8_t>((r.lightest + 2 * r.darkest) / 3);
      const auto lightCut = static_cast<std::uint8_t>((r.darkest + 2 * r.lightest) / 3);
      for (int y = y0; y < y0 + side; ++y) {
        const std::size_t start = Index(x0, y, width);
        for (int i = 0; i < side; ++i) {
          const std::uint8_t g = grey[start + static_cast<std::size_t>(i)];
          mid[start + static_cast<std::size_t>(i)] = g < midCut ? 1 : 0;
          dark[start + static_cast<std::size_t>(i)] = g < darkCut ? 1 : 0;
          light[start + static_cast<std::size_t>(i)] = g < lightCut ? 1 : 0;
        }
      }
    }
  }
}

// Eight pixels compared with a threshold of 0 to 254 at once: the even and the odd bytes in
// 16-bit lanes, where 0x8000 + threshold - pixel keeps its top bit exactly when the pixel is at
// most the threshold; one result byte (1 or 0) per pixel.
std::uint64_t AtMostInBytes(const std::uint8_t* pixels, int threshold) {
  constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFULL;
  constexpr std::uint64_t kLaneBits = 0x0001000100010001ULL;
  const std::uint64_t bias = (0x8000ULL + static_cast<std::uint64_t>(threshold)) * kLaneBits;
  std::uint64_t word = 0;
  std::memcpy(&word, pixels, sizeof word);
  const std::uint64_t even = ((bias - (word & kEvenBytes)) >> 15) & kLaneBits;
  const std::uint64_t odd = ((bias - ((word >> 8) & kEvenBytes)) >> 15) & kLaneBits;
  return even | (odd << 8);
}

// Four 2 x 2 blocks from eight pixels of two rows: the four pixels of each block summed in a
// 16-bit lane (at most 4 x 255), a lane of 2 or more setting its top bit, one result byte per
// block.
constexpr int kBlocksPerWord = 4;

std::uint32_t HalveFourBlocks(const std::uint8_t* top, const std::uint8_t* bottom) {
  constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFULL;
  std::uint64_t upper = 0;
  std::uint64_t lower = 0;
  std::memcpy(&upper, top, sizeof upper);
  std::memcpy(&lower, bottom, sizeof lower);
  const std::uint64_t sums =
      (upper & kEvenBytes) + ((upper >> 8) & kEvenBytes) + (lower & kEvenBytes) + ((lower >> 8) & kEvenBytes);
  const std::uint64_t atLeastTwo = ((sums + 0x7FFE7FFE7FFE7FFEULL) >> 15) & 0x0001000100010001ULL;
  return static_cast<std::uint32_t>((atLeastTwo & 0x1) | ((atLeastTwo >> 8) & 0x100) | ((atLeastTwo >> 16) & 0x10000) |
                                    ((atLeastTwo >> 24) & 0x1000000));
}

}  // namespace

void ThresholdGlobal(std::span<const std::uint8_t> grey, int threshold, std::span<std::uint8_t> out) {
  if (threshold < 0 || threshold >= 255) {
    std::fill_n(out.begin(), grey.size(), threshold < 0 ? 0 : 1);
    return;
  }
  std::size_t p = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; p + sizeof(std::uint64_t) <= grey.size(); p += sizeof(std::uint64_t)) {
      const std::uint64_t dark = AtMostInBytes(grey.data() + p, threshold);
      std::memcpy(out.data() + p, &dark, sizeof dark);
    }
  }
  for (; p < grey.size(); ++p) out[p] = grey[p] <= threshold ? 1 : 0;
}

void ThresholdTiles(std::span<const std::uint8_t> grey, int width, int height, int tile, std::span<std::uint8_t> mid,
                    std::span<std::uint8_t> dark, std::span<std::uint8_t> light) {
  if (tile <= 0) return;
  const auto run = tile == 16 ? ThresholdTilesOf<16> : tile == 32 ? ThresholdTilesOf<32> : ThresholdTilesOf<0>;
  run(grey.data(), width, height, tile, mid.data(), dark.data(), light.data());
}

void HalveBilevel(std::span<const std::uint8_t> image, int width, int height, std::span<std::uint8_t> out) {
  const int halfWidth = width / 2;
  const int halfHeight = height / 2;
  for (int y = 0; y < halfHeight; ++y) {
    const std::uint8_t* top = image.data() + Index(0, 2 * y, width);
    const std::uint8_t* bottom = top + width;
    std::uint8_t* halved = out.data() + Index(0, y, halfWidth);
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
      for (; x + kBlocksPerWord <= halfWidth; x += kBlocksPerWord) {
        const std::uint32_t four = HalveFourBlocks(top + 2 * x, bottom + 2 * x);
        std::memcpy(halved + x, &four, sizeof four);
      }
    }
    for (; x < halfWidth; ++x) {
      const int dark = top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1];
      halved[x] = dark >= 2 ? 1 : 0;
    }
  }
}

}  // namespace editor_decoder
