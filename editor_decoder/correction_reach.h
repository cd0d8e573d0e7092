#pragma once
// Whether a damaged Reed-Solomon block lies within reach of a repair at all: the shortest linear
// recurrence of its syndromes (Berlekamp-Massey) has the degree of the error count and as many
// roots among the block's positions whenever at most t errors explain them. A block read from a
// wrong grid fails this in a few hundred products, where solving the linear systems for every
// error count up to t costs thousands; the systems are solved only for a block that passes.

#include <cstdint>
#include <span>

namespace editor_decoder {

// `syndromes` holds S_0 .. S_(2t-1) of an n-codeword block (S_b the block evaluated at alpha^b,
// its first codeword the highest power). False only when no error pattern of at most t codewords
// at positions 0 .. n-1 gives these syndromes.
bool RepairWithinReach(int n, int t, std::span<const std::uint8_t> syndromes);

}  // namespace editor_decoder
