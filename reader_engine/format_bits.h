#pragma once
// The format information: a BCH(15,5) word carrying the error-correction level and the mask,
// stored twice in the symbol. The reader trusts the copy beside the top-right and bottom-left
// finders first, because the top-left finder is where glare and the aiming marks sit.

#include <cstdint>

#include "reader_engine/qr_matrix.h"

namespace reader_engine {

// The syndromes of the word in GF(16) (symbol::kGf16).
struct FormatDecoder {
  std::uint8_t s1;
  std::uint8_t s3;
  std::uint8_t s5;
};

// `bits` is the 15-bit word with the format mask 0x5412 already removed, bit i the coefficient
// of x^i. True when it is a codeword, or lay one to three bit errors from one and has been
// corrected in place; else false and `bits` is left as it was.
bool DecodeFormatBits(FormatDecoder& decoder, std::uint32_t& bits);

// Reads the second copy and, when that cannot be decoded, the first; sets matrix.ecLevel and
// matrix.mask. False when neither copy decodes.
bool ReadFormatInformation(FormatDecoder& decoder, QrMatrix& matrix);

}  // namespace reader_engine
