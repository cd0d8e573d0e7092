#pragma once
// The eight data-mask conditions of QR Code, x the column and y the row: a data module is
// inverted where the condition of the mask reference holds.

namespace symbol {

inline constexpr int kMaskCount = 8;

constexpr bool MaskCondition(int mask, int x, int y) {
  switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (y / 2 + x / 3) % 2 == 0;
    case 5: return (x * y) % 2 + (x * y) % 3 == 0;
    case 6: return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    case 7: return ((x * y) % 3 + (x + y) % 2) % 2 == 0;
    default: return false;
  }
}

}  // namespace symbol
