#pragma once
// The data masks as tiles: every mask condition repeats after 12 columns and 12 rows (its terms
// are periodic in 2, 3, 4 and 6), so one tile per mask answers it for the whole symbol without
// its arithmetic per module.

#include <array>
#include <cstddef>

#include "symbol/mask_patterns.h"

namespace editor_decoder {

inline constexpr int kMaskPatterns = 8;
inline constexpr int kMaskPeriod = 12;
using MaskTile = std::array<std::array<bool, kMaskPeriod>, kMaskPeriod>;  // [x][y]

inline constexpr std::array<MaskTile, kMaskPatterns> kMaskTiles = [] {
  std::array<MaskTile, kMaskPatterns> tiles{};
  for (int m = 0; m < kMaskPatterns; ++m) {
    for (int x = 0; x < kMaskPeriod; ++x) {
      for (int y = 0; y < kMaskPeriod; ++y) {
        tiles[static_cast<std::size_t>(m)][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
            symbol::MaskCondition(m, x, y);
      }
    }
  }
  return tiles;
}();

// Whether `mask` inverts module (x, y); no mask outside 0 to 7 inverts anything.
constexpr bool MaskInverts(int mask, int x, int y) {
  if (mask < 0 || mask >= kMaskPatterns) return false;
  return kMaskTiles[static_cast<std::size_t>(mask)][static_cast<std::size_t>(x % kMaskPeriod)]
                   [static_cast<std::size_t>(y % kMaskPeriod)];
}

}  // namespace editor_decoder
