#pragma once
// Reed-Solomon decoding of one block over GF(256) (0x11D, alpha = 2, generator roots alpha^0 ...
// alpha^(e-1)): Berlekamp-Massey for the error locator, Chien search for the positions, Forney for
// the values, and a final syndrome check so that a miscorrection is never reported as a success.
// Corrects up to e/2 errors; the editor's decoder (editor_decoder/codeword_correction.h) is a
// different algorithm that never goes beyond the version table's correctable count.

#include <array>
#include <cstdint>
#include <span>

namespace reader_engine {

// The largest number of error-correction codewords a block may have; no supported version uses
// more than 30.
inline constexpr int kMaxRsEcCodewords = 32;

struct RsDecoder {
  std::span<std::uint8_t> codewords;  // the block, first codeword the highest power
  int ecCount;
  std::array<std::uint8_t, kMaxRsEcCodewords> syndromes;
  std::array<std::uint8_t, kMaxRsEcCodewords + 2> locator;
  std::array<std::uint8_t, kMaxRsEcCodewords + 2> previousLocator;
  std::array<std::uint8_t, kMaxRsEcCodewords + 2> scratch;
  std::array<std::uint8_t, kMaxRsEcCodewords> evaluator;
  std::array<std::uint8_t, kMaxRsEcCodewords> positions;  // counted from the last codeword
  int locatorDegree;
  int errorCount;
};

// Prepares the decoder for `block` with `ecCount` error-correction codewords at its end.
void RsInit(RsDecoder& decoder, std::span<std::uint8_t> block, int ecCount);

// True when the block was free of errors or has been corrected in place, false when it cannot
// be corrected (the block may then hold a partial correction).
bool RsCorrect(RsDecoder& decoder);

}  // namespace reader_engine
