#pragma once
// The path along which codeword bits are placed in (and read from) a symbol: from the bottom-right
// module, up and down through column pairs from the right edge leftwards, right module before left,
// the timing column x = 6 never part of a pair, function cells passed over.

#include "symbol/function_patterns.h"
#include "symbol/module_matrix.h"

namespace symbol {

// Calls visit(x, y) for each cell of the N x N symbol without kCellFunction, in path order, until
// visit returns false. `matrix` holds the function patterns (LayFunctionPatterns).
template <typename Visit>
void WalkPlacementPath(const ModuleMatrix& matrix, int size, Visit&& visit) {
  bool upward = true;
  for (int right = size - 1; right >= 1; right -= 2) {
    if (right == kTimingLine) right = kTimingLine - 1;
    for (int step = 0; step < size; ++step) {
      const int y = upward ? size - 1 - step : step;
      for (int x = right; x >= right - 1; --x) {
        if (matrix.at(x, y) & kCellFunction) continue;
        if (!visit(x, y)) return;
      }
    }
    upward = !upward;
  }
}

}  // namespace symbol
