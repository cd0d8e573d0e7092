#include "symbol/matrix_builder.h"

#include "symbol/format_version_info.h"
#include "symbol/function_patterns.h"
#include "symbol/mask_patterns.h"
#include "symbol/mask_penalty.h"
#include "symbol/placement_path.h"

namespace symbol {
namespace {

// One loop per mask, so the condition is compiled for a constant mask reference.
template <int kMask>
void ApplyMaskOf(ModuleMatrix& matrix, int size) {
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      std::uint8_t& cell = matrix.at(x, y);
      if (cell & kCellFunction) continue;
      const bool dataBit = (cell & kCellDataBit) != 0;
      const bool dark = dataBit != MaskCondition(kMask, x, y);
      cell = static_cast<std::uint8_t>((cell & ~kCellMaskedDark) | (dark ? kCellMaskedDark : 0));
    }
  }
}

}  // namespace

void PlaceCodewords(ModuleMatrix& matrix, int size, std::span<const std::uint8_t> sequence) {
  const std::size_t bitCount = sequence.size() * 8;
  std::size_t bit = 0;
  WalkPlacementPath(matrix, size, [&](int x, int y) {
    if (bit == bitCount) return false;
    const bool one = (sequence[bit / 8] >> (7 - bit % 8)) & 1;
    if (one) matrix.at(x, y) = kCellDataBit;
    ++bit;
    return true;
  });
}

void ApplyMask(ModuleMatrix& matrix, int size, int mask) {
  switch (mask) {
    case 0: ApplyMaskOf<0>(matrix, size); break;
    case 1: ApplyMaskOf<1>(matrix, size); break;
    case 2: ApplyMaskOf<2>(matrix, size); break;
    case 3: ApplyMaskOf<3>(matrix, size); break;
    case 4: ApplyMaskOf<4>(matrix, size); break;
    case 5: ApplyMaskOf<5>(matrix, size); break;
    case 6: ApplyMaskOf<6>(matrix, size); break;
    case 7: ApplyMaskOf<7>(matrix, size); break;
    default: break;
  }
}

int ChooseMask(ModuleMatrix& matrix, int size) {
  ApplyMask(matrix, size, 0);
  int best = 0;
  int bestScore = EvaluatePenalty(matrix, size);
  for (int mask = 1; mask < kMaskCount; ++mask) {
    ApplyMask(matrix, size, mask);
    const int score = EvaluatePenalty(matrix, size);
    if (score < bestScore) {
      best = mask;
      bestScore = score;
    }
  }
  return best;
}

void WriteFormatInformation(ModuleMatrix& matrix, int size, int level, int mask) {
  const std::uint32_t word = FormatWord(level, mask);
  for (int bit = 0; bit < kFormatBits; ++bit) {
    const std::uint8_t cell = ((word >> bit) & 1) ? (kCellFunction | kCellFunctionDark) : kCellFunction;
    for (int copy = 0; copy < 2; ++copy) {
      const ModulePosition p = FormatBitPosition(bit, copy, size);
      matrix.at(p.x, p.y) = cell;
    }
  }
  const CellPosition dark = DarkModulePosition(size);
  matrix.at(dark.x, dark.y) = kCellFunction | kCellFunctionDark;
}

void FinishModules(ModuleMatrix& matrix, int size) {
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) matrix.at(x, y) = IsDarkCell(matrix.at(x, y)) ? 1 : 0;
  }
}

}  // namespace symbol
