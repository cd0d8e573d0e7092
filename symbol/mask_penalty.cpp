#include "symbol/mask_penalty.h"

#include <cstdlib>

namespace symbol {
namespace {

// Runs of L >= 6 score L - 2, counted as the L - 5 windows of six equal modules in the run plus 3
// for the window that starts it.
template <int W>
int ScoreRuns(const BasicLineBits<W>& colour) {
  BasicLineBits<W> six = colour;
  for (int k = 1; k < kPenaltyRunMinimum; ++k) six = six & colour.Ahead(k);
  const BasicLineBits<W> starts = colour.Without(colour.Behind());
  return six.Count() + 3 * (six & starts).Count();
}

// At each start j: light or edge at j - 1, then dark, light, dark, dark, dark, light, dark, then
// light or edge at j + 7.
template <int W>
int ScoreFinderLike(const BasicLineBits<W>& dark, const BasicLineBits<W>& light, int size) {
  using Bits = BasicLineBits<W>;
  const Bits lightBefore = light.Behind() | Bits::Bit(0);
  const Bits lightAfter = light.Ahead(7) | (size >= 7 ? Bits::Bit(size - 7) : Bits{});
  const Bits match = lightBefore & dark & light.Ahead(1) & dark.Ahead(2) & dark.Ahead(3) & dark.Ahead(4) &
                     light.Ahead(5) & dark.Ahead(6) & lightAfter;
  return kPenaltyFinderLike * match.Count();
}

template <int W>
int ScoreLine(const BasicLineBits<W>& dark, const BasicLineBits<W>& inside, int size) {
  const BasicLineBits<W> light = inside.Without(dark);
  return ScoreRuns(dark) + ScoreRuns(light) + ScoreFinderLike(dark, light, size);
}

// Each 2 x 2 square of one colour, from two neighbouring columns.
template <int W>
int ScoreBlocks(const BasicLineBits<W>& darkA, const BasicLineBits<W>& darkB, const BasicLineBits<W>& inside) {
  const BasicLineBits<W> bothDark = darkA & darkB;
  const BasicLineBits<W> bothLight = inside.Without(darkA | darkB);
  return kPenaltyBlock * ((bothDark & bothDark.Ahead(1)).Count() + (bothLight & bothLight.Ahead(1)).Count());
}

int ScoreBalance(int darkCount, int n) {
  const int light = n * n - darkCount;
  const int percent = 100 * light / (n * n);
  return kPenaltyBalanceStep * (std::abs(50 - percent) / 5);
}

// Lines of at most 64 W modules.
template <int W>
int ScoreLines(const SymbolLines& columns, const SymbolLines& rows, int size) {
  const auto inside = BasicLineBits<W>::FirstBits(size);
  int score = 0;
  int darkCount = 0;
  auto column = columns[0].Prefix<W>();
  for (int i = 0; i < size; ++i) {
    score += ScoreLine(column, inside, size) + ScoreLine(rows[static_cast<std::size_t>(i)].Prefix<W>(), inside, size);
    darkCount += column.Count();
    if (i + 1 < size) {
      const auto next = columns[static_cast<std::size_t>(i + 1)].Prefix<W>();
      score += ScoreBlocks(column, next, inside);
      column = next;
    }
  }
  return score + ScoreBalance(darkCount, size);
}

}  // namespace

int EvaluatePenaltyOfColumns(const SymbolLines& darkColumns, int size) {
  if (size <= 0 || size > kMaxSymbolSize) return 0;
  SymbolLines rows;
  TransposeLines(darkColumns, size, rows);
  if (size <= 64) return ScoreLines<1>(darkColumns, rows, size);
  if (size <= 128) return ScoreLines<2>(darkColumns, rows, size);
  return ScoreLines<3>(darkColumns, rows, size);
}

int EvaluatePenalty(const ModuleMatrix& matrix, int size) {
  if (size <= 0 || size > kMaxSymbolSize) return 0;
  SymbolLines columns;
  PackColumns(matrix, size, kCellFunctionDark | kCellMaskedDark, columns);
  return EvaluatePenaltyOfColumns(columns, size);
}

}  // namespace symbol
