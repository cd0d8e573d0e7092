#pragma once
// The penalty score by which the encoder chooses a data mask: lower is better.

#include "symbol/line_bits.h"
#include "symbol/module_matrix.h"

namespace symbol {

inline constexpr int kPenaltyBlock = 3;
inline constexpr int kPenaltyFinderLike = 40;
inline constexpr int kPenaltyBalanceStep = 10;
inline constexpr int kPenaltyRunMinimum = 6;  // a run of L >= 6 modules scores L - 2

// Score of the N x N cells of a matrix under construction (dark: IsDarkCell): same-colour runs in
// rows and columns, 2 x 2 blocks of one colour, 1:1:3:1:1 finder-like lines with a light module
// or the edge on both sides, and the balance of dark and light.
int EvaluatePenalty(const ModuleMatrix& matrix, int size);

// The same score from the dark modules packed by column (bit y of line x).
int EvaluatePenaltyOfColumns(const SymbolLines& darkColumns, int size);

}  // namespace symbol
