#pragma once
// Reads the codewords of a sampled symbol in placement order, removing the data mask as it goes.

#include <cstdint>
#include <span>

#include "reader_engine/qr_matrix.h"

namespace reader_engine {

// Fills `codewords` (matrix.totalCodewords entries) from the data modules of `matrix`, whose
// mask and version are set: bits most significant first, eight to a codeword.
void ReadCodewords(const QrMatrix& matrix, std::span<std::uint8_t> codewords);

}  // namespace reader_engine
