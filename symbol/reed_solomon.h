#pragma once
// Reed-Solomon error-correction codewords of one block.

#include <cstdint>
#include <span>

namespace symbol {

// Replaces the first `ecCount` bytes of `workArea` with the error-correction codewords of the
// `dataCount` data codewords it starts with: the remainder of M(x) x^E divided by g_E(x), highest
// power first. The area must hold max(dataCount, ecCount) + 1 bytes, zero after the data. False,
// with the area untouched, when there is no generator for ecCount or the area is too small.
bool ComputeEcBlock(std::span<std::uint8_t> workArea, int dataCount, int ecCount);

}  // namespace symbol
