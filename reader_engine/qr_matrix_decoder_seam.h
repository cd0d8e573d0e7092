#pragma once
// The QR locator's view of the matrix decoder: format, unmasking, codewords, error correction
// and the data stream, from a sampled module matrix to text1 / text2.

#include <cstddef>
#include <cstdint>
#include <span>

#include "reader_engine/engine_result.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// 1 when the data stream of the symbol in `matrix` (row-major, stride 70, 1 = dark; the decoder
// may unmask it in place) was decoded into text1 and text2, else 0. `decoderRecords` is the
// decoder's own region of the work area.
int DecodeQrMatrix(std::span<std::byte, kQrDecoderBytes> decoderRecords,
                   std::span<std::uint8_t, kModuleMatrixBytes> matrix, int dimension, EngineText text1,
                   EngineText text2);

}  // namespace reader_engine
