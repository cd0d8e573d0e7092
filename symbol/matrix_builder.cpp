/*
 * Carries a matrix with its function patterns already laid through to finished modules, using flag
 * bits in each cell as the shared state. PlaceCodewords stores the data bits, ChooseMask compares
 * the eight masks without changing the matrix, and ApplyMask records the masked colour beside the
 * data bit. WriteFormatInformation then fills the reserved strips for the chosen mask.
 * FinishModules must come last, because it replaces the flags the other steps read with plain 0 or
 * 1.
 */
#include "symbol/matrix_builder.h"

#include <array>

#include "symbol/format_version_info.h"
#include "symbol/function_patterns.h"
#include "symbol/line_bits.h"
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
      // The data bit is kept and the old masked colour cleared, so another mask can be applied
      // later without undoing this one.
      cell = static_cast<std::uint8_t>((cell & ~kCellMaskedDark) | (dark ? kCellMaskedDark : 0));
    }
  }
}

// Every mask condition repeats along x with period 6 (x mod 2, x mod 3, x div 3 mod 2, x*y mod 6),
// so six column patterns per mask, bit y set where the condition holds, cover every column.
constexpr int kMaskColumnPeriod = 6;

using MaskColumnTable = std::array<std::array<LineBits, kMaskColumnPeriod>, kMaskCount>;

// Columns are filled to the largest symbol size; ChooseMask cuts them to the actual size by
// combining them with dataCells.
constexpr MaskColumnTable MakeMaskColumns() {
  MaskColumnTable table{};
  for (int mask = 0; mask < kMaskCount; ++mask) {
    for (int x = 0; x < kMaskColumnPeriod; ++x) {
      for (int y = 0; y < kMaxSymbolSize; ++y) {
        if (MaskCondition(mask, x, y))
          table[static_cast<std::size_t>(mask)][static_cast<std::size_t>(x)] =
              table[static_cast<std::size_t>(mask)][static_cast<std::size_t>(x)] | LineBits::Bit(y);
      }
    }
  }
  return table;
}

constexpr MaskColumnTable kMaskColumns = MakeMaskColumns();

}  // namespace

// Takes each codeword from its most significant bit down. Only ones are written, so free cells
// must be 0 beforehand, as LayFunctionPatterns leaves them. Cells left over after the last bit
// count as data bit 0 and are still masked.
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

// A mask outside 0 to 7 leaves the matrix unchanged.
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

int ChooseMask(const ModuleMatrix& matrix, int size) {
  // Scored on packed columns: a masked column is its dark function modules plus its data cells
  // whose data bit differs from the mask condition, exactly what ApplyMask leaves in the matrix.
  SymbolLines functionDark;
  SymbolLines dataCells;
  SymbolLines dataBits;
  PackColumns(matrix, size, kCellFunctionDark, functionDark);
  // Holds the function cells at first; the loop below inverts it within the symbol, leaving the
  // data cells.
  PackColumns(matrix, size, kCellFunction, dataCells);
  PackColumns(matrix, size, kCellDataBit, dataBits);
  const LineBits inside = LineBits::FirstBits(size);
  for (int x = 0; x < size; ++x)
    dataCells[static_cast<std::size_t>(x)] = inside.Without(dataCells[static_cast<std::size_t>(x)]);

  SymbolLines masked;
  int best = 0;
  int bestScore = 0;
  for (int mask = 0; mask < kMaskCount; ++mask) {
    for (int x = 0; x < size; ++x) {
      const auto i = static_cast<std::size_t>(x);
      const LineBits& condition =
          kMaskColumns[static_cast<std::size_t>(mask)][static_cast<std::size_t>(x % kMaskColumnPeriod)];
      // A data bit of 1 where the condition holds gives 0, a light module; function modules pass
      // through unmasked.
      masked[i] = functionDark[i] | (dataCells[i] & (dataBits[i] ^ condition));
    }
    // The transposition reads whole groups of eight columns, so a symbol of 21 modules also reads
    // columns 21 to 23, which must be empty to keep stray bits out of the rows.
    for (std::size_t x = static_cast<std::size_t>(size); x < masked.size(); ++x) masked[x] = {};
    const int score = EvaluatePenaltyOfColumns(masked, size);
    // Mask 0 sets the first score to beat; the strict comparison keeps the lowest mask number on a
    // tie.
    if (mask == 0 || score < bestScore) {
      best = mask;
      bestScore = score;
    }
  }
  return best;
}

// Level code 1 with mask 0 has all data bits zero, so the word is just the XOR mask 0x5412. Its
// bit 0 is light, and its bit 1 is dark at (8, 1) and (size - 2, 8).
void WriteFormatInformation(ModuleMatrix& matrix, int size, int level, int mask) {
  const std::uint32_t word = FormatWord(level, mask);
  for (int bit = 0; bit < kFormatBits; ++bit) {
    const std::uint8_t cell = ((word >> bit) & 1) ? (kCellFunction | kCellFunctionDark) : kCellFunction;
    for (int copy = 0; copy < 2; ++copy) {
      const ModulePosition p = FormatBitPosition(bit, copy, size);
      matrix.at(p.x, p.y) = cell;
    }
  }
  // Neither copy of the format word covers this module: in column 8 the second copy starts one row
  // below it, at size - 7.
  const CellPosition dark = DarkModulePosition(size);
  matrix.at(dark.x, dark.y) = kCellFunction | kCellFunctionDark;
}

// Converts in place and must run once only, since a second pass would take the 0 or 1 for flags.
// Cells outside the symbol are left as they are.
void FinishModules(ModuleMatrix& matrix, int size) {
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) matrix.at(x, y) = IsDarkCell(matrix.at(x, y)) ? 1 : 0;
  }
}

}  // namespace symbol
