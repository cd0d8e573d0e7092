#pragma once
// The steps that turn a codeword sequence into a finished symbol matrix. The matrix holds the
// construction flags of module_matrix.h until FinishModules leaves only 1 (dark) and 0 (light).

#include <cstdint>
#include <span>

#include "symbol/module_matrix.h"

namespace symbol {

// Places the codeword bits, most significant first, along the placement path over a matrix that
// holds the function patterns; cells left when the sequence ends keep 0.
void PlaceCodewords(ModuleMatrix& matrix, int size, std::span<const std::uint8_t> sequence);

// Sets every data cell's masked-dark bit to its data bit XOR the mask condition, replacing the
// effect of any mask applied before.
void ApplyMask(ModuleMatrix& matrix, int size, int mask);

// Scores masks 0 to 7 and returns the one with the lowest penalty; a later mask must score
// strictly lower to win, so ties keep the lower number. The matrix is left as it was.
int ChooseMask(const ModuleMatrix& matrix, int size);

// Both copies of the format word of (level, mask), and the dark module.
void WriteFormatInformation(ModuleMatrix& matrix, int size, int level, int mask);

// Replaces every cell of the N x N symbol by 1 when dark and 0 when light.
void FinishModules(ModuleMatrix& matrix, int size);

}  // namespace symbol
