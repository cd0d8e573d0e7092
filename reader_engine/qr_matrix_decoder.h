#pragma once
// From a sampled module matrix to text1 / text2: format information, unmasking, codeword reading,
// block separation and correction, and the data stream.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "reader_engine/bit_reader.h"
#include "reader_engine/data_stream.h"
#include "reader_engine/engine_result.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/format_bits.h"
#include "reader_engine/qr_matrix.h"
#include "reader_engine/reed_solomon.h"
#include "symbol/version_table.h"

namespace reader_engine {

// The decoder's records, laid into its region of the work area at each call.
struct QrDecoderState {
  QrMatrix matrix;
  FormatDecoder format;
  RsDecoder rs;
  std::array<std::uint8_t, kMaxReaderCodewords> codewords;      // in reading order
  std::array<std::uint8_t, kMaxReaderCodewords> dataCodewords;  // data, then zeros
  std::array<std::uint8_t, symbol::kMaxBlockCodewords> block;   // the block being corrected
  BitReader bitReader;
};

inline constexpr std::size_t kQrDecoderStateSize = sizeof(QrDecoderState);
static_assert(kQrDecoderStateSize <= kQrDecoderBytes, "the decoder's records must fit its region");

// The steps both engines take from a sampled matrix of `stride` columns a row (1 = dark; left
// unchanged) to the data codewords: the matrix set up for `dimension`, the format information
// read, the codewords read through the mask, the blocks separated and corrected, and the bit
// reader set over the data. False when a step fails. A given `facts` receives, once the blocks
// are corrected, the version, level, mask, corrected codewords and structured-append header (its
// corners are left alone).
bool CorrectQrMatrix(QrDecoderState& state, std::span<const std::uint8_t> matrix, int stride, int dimension,
                     EngineSymbolFacts* facts = nullptr);

// True when the data stream of the symbol in `matrix` (row-major, stride 70, 1 = dark; left
// unchanged) was decoded into text1 and text2. `decoderRecords` is the decoder's region of
// the work area; `modes` the data modes read. A given `facts` receives what CorrectQrMatrix
// gives it; the caller keeps them only when the result is true.
bool DecodeQrMatrix(std::span<std::byte, kQrDecoderBytes> decoderRecords,
                    std::span<std::uint8_t, kModuleMatrixBytes> matrix, int dimension, EngineText text1,
                    EngineText text2, StreamModes modes = StreamModes::kDesigned, EngineSymbolFacts* facts = nullptr);

}  // namespace reader_engine
