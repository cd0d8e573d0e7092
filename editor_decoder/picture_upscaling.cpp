#include "editor_decoder/picture_upscaling.h"

#include <algorithm>
#include <cstddef>

namespace editor_decoder {
namespace {

std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// At twice the size, the centre of a new pixel lies a quarter of an old pixel from the centre of
// the nearer old one: weights 3 and 1 of 4 along each axis, 9, 3, 3 and 1 of 16 together.
// `nearer` and `farther` are the old rows (or columns) it mixes.
struct Neighbours {
  int nearer;
  int farther;
};

Neighbours NeighboursOf(int doubled, int size) {
  const int nearer = doubled / 2;
  const int step = doubled % 2 == 0 ? -1 : 1;
  return {nearer, std::clamp(nearer + step, 0, size - 1)};
}

}  // namespace

std::vector<std::uint8_t> UpscaledTwice(std::span<const std::uint8_t> grey, int width, int height) {
  const int doubledWidth = 2 * width;
  std::vector<std::uint8_t> doubled(Index(0, 2 * height, doubledWidth));
  // 9 n0 + 3 n1 + 3 f0 + f1 = 3 (3 n0 + f0) + (3 n1 + f1): the rows are mixed once per column,
  // each new pixel then takes its column's mix thrice and its neighbour's once.
  std::vector<int> mixed(static_cast<std::size_t>(width));
  for (int y = 0; y < 2 * height; ++y) {
    const Neighbours rows = NeighboursOf(y, height);
    const std::uint8_t* nearRow = grey.data() + Index(0, rows.nearer, width);
    const std::uint8_t* farRow = grey.data() + Index(0, rows.farther, width);
    for (std::size_t x = 0; x < mixed.size(); ++x) mixed[x] = 3 * nearRow[x] + farRow[x];
    std::uint8_t* out = doubled.data() + Index(0, y, doubledWidth);
    for (int x = 0; x < width; ++x) {
      const int here = 3 * mixed[static_cast<std::size_t>(x)];
      const int left = mixed[static_cast<std::size_t>(std::max(x - 1, 0))];
      const int right = mixed[static_cast<std::size_t>(std::min(x + 1, width - 1))];
      out[2 * x] = static_cast<std::uint8_t>((here + left + 8) / 16);
      out[2 * x + 1] = static_cast<std::uint8_t>((here + right + 8) / 16);
    }
  }
  return doubled;
}

}  // namespace editor_decoder
