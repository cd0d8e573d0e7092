/*
 * Turns a sampled module matrix into text in a fixed order: layout, format information, codewords,
 * block correction, then the data stream. Each stage reads what earlier ones left in the decoder
 * state, which is built inside the caller's buffer. The correction can be run without the text
 * decoding and leaves the bit reader set up on the corrected data.
 */
#include "reader_engine/qr_matrix_decoder.h"

#include <memory>
#include <new>

#include "reader_engine/block_correction.h"
#include "reader_engine/codeword_reader.h"
#include "reader_engine/data_stream.h"

namespace reader_engine {
namespace {

constexpr int kStructuredAppendIndicator = 3;

// The symbol's facts once its data codewords are corrected; a structured-append header is only
// ever the first item of the stream.
void RecordFacts(const QrMatrix& m, int corrected, std::span<const std::uint8_t> data, EngineSymbolFacts& facts) {
  facts.version = m.version;
  facts.ecLevel = m.ecLevel;
  facts.mask = m.mask;
  facts.correctedCodewords = corrected;
  facts.structuredAppend = data.size() >= 3 && data[0] >> 4 == kStructuredAppendIndicator ? 1 : 0;
  if (facts.structuredAppend == 0) return;
  // The header's fields straddle byte borders: after the 4-bit indicator come index, total minus
  // one and parity. Bytes 0x31, 0x2A, 0xB0 give index 1, total 3 and parity 0xAB.
  facts.appendIndex = data[0] & 0x0F;
  facts.appendTotal = (data[1] >> 4) + 1;
  facts.appendParity = ((data[1] & 0x0F) << 4) | (data[2] >> 4);
}

}  // namespace

bool CorrectQrMatrix(QrDecoderState& state, std::span<const std::uint8_t> matrix, int stride, int dimension,
                     EngineSymbolFacts* facts) {
  QrMatrix& m = state.matrix;
  if (!SetUpQrMatrix(m, matrix, stride, dimension)) return false;
  // This sets the level and the mask, so it must come before the codewords are read and the blocks
  // corrected.
  if (!ReadFormatInformation(state.format, m)) return false;
  const auto total = static_cast<std::size_t>(m.totalCodewords);
  const std::span<std::uint8_t> codewords = std::span(state.codewords).first(total);
  const std::span<std::uint8_t> data = std::span(state.dataCodewords).first(total);
  ReadCodewords(m, codewords);
  int corrected = 0;
  if (!CorrectBlocks(state.rs, m.version, m.ecLevel, codewords, state.block, data, &corrected)) return false;
  // The reader works on the state's own data codewords, so the state has to stay in place until
  // the text is decoded.
  SetUpBitReader(state.bitReader, data);
  if (facts != nullptr) RecordFacts(m, corrected, data, *facts);
  return true;
}

bool DecodeQrMatrix(std::span<std::byte, kQrDecoderBytes> decoderRecords,
                    std::span<std::uint8_t, kModuleMatrixBytes> matrix, int dimension, EngineText text1,
                    EngineText text2, StreamModes modes, EngineSymbolFacts* facts) {
  // Both texts are emptied first, so a failure before the stream decoding leaves empty strings
  // rather than old content.
  text1[0] = '\0';
  text2[0] = '\0';
  void* place = decoderRecords.data();
  std::size_t room = decoderRecords.size();
  // std::align gives null when the room is too small and a moved pointer when the start is
  // misaligned; either way the buffer is refused.
  if (std::align(alignof(QrDecoderState), sizeof(QrDecoderState), place, room) != decoderRecords.data()) return false;
  auto& state = *::new (place) QrDecoderState;
  if (!CorrectQrMatrix(state, matrix, kModuleMatrixStride, dimension, facts)) return false;
  return DecodeDataStream(state.bitReader, state.matrix.version, text1, text2, modes);
}

}  // namespace reader_engine
