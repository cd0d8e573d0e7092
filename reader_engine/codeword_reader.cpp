#include "reader_engine/codeword_reader.h"

#include <algorithm>

#include "symbol/function_patterns.h"
#include "symbol/mask_patterns.h"

namespace reader_engine {

// The encoder's placement walk reads function cells from a full-size flagged matrix; the reader
// has neither the room for one in its work area nor the version information it would be built
// from, so it walks the same path with the dimension's function-module rule.
void ReadCodewords(const QrMatrix& matrix, std::span<std::uint8_t> codewords) {
  std::fill(codewords.begin(), codewords.end(), 0);
  const int n = matrix.width;
  std::size_t index = 0;
  int bits = 0;
  bool upward = true;
  for (int right = n - 1; right >= 1 && index < codewords.size(); right -= 2) {
    if (right == symbol::kTimingLine) right = symbol::kTimingLine - 1;
    for (int step = 0; step < n && index < codewords.size(); ++step) {
      const int y = upward ? n - 1 - step : step;
      for (int x = right; x >= right - 1 && index < codewords.size(); --x) {
        if (IsFunctionModule(matrix, x, y)) continue;
        const bool dark = matrix.dark(x, y) != symbol::MaskCondition(matrix.mask, x, y);
        codewords[index] = static_cast<std::uint8_t>((codewords[index] << 1) | (dark ? 1 : 0));
        if (++bits == 8) {
          bits = 0;
          ++index;
        }
      }
    }
    upward = !upward;
  }
}

}  // namespace reader_engine
