#include "reader_engine/qr_matrix_decoder.h"

#include <memory>
#include <new>

#include "reader_engine/block_correction.h"
#include "reader_engine/codeword_reader.h"
#include "reader_engine/data_stream.h"

namespace reader_engine {

bool CorrectQrMatrix(QrDecoderState& state, std::span<const std::uint8_t> matrix, int stride, int dimension) {
  QrMatrix& m = state.matrix;
  if (!SetUpQrMatrix(m, matrix, stride, dimension)) return false;
  if (!ReadFormatInformation(state.format, m)) return false;
  const auto total = static_cast<std::size_t>(m.totalCodewords);
  const std::span<std::uint8_t> codewords = std::span(state.codewords).first(total);
  const std::span<std::uint8_t> data = std::span(state.dataCodewords).first(total);
  ReadCodewords(m, codewords);
  if (!CorrectBlocks(state.rs, m.version, m.ecLevel, codewords, state.block, data)) return false;
  SetUpBitReader(state.bitReader, data);
  return true;
}

bool DecodeQrMatrix(std::span<std::byte, kQrDecoderBytes> decoderRecords,
                    std::span<std::uint8_t, kModuleMatrixBytes> matrix, int dimension, EngineText text1,
                    EngineText text2, StreamModes modes) {
  text1[0] = '\0';
  text2[0] = '\0';
  void* place = decoderRecords.data();
  std::size_t room = decoderRecords.size();
  if (std::align(alignof(QrDecoderState), sizeof(QrDecoderState), place, room) != decoderRecords.data()) return false;
  auto& state = *::new (place) QrDecoderState;
  if (!CorrectQrMatrix(state, matrix, kModuleMatrixStride, dimension)) return false;
  return DecodeDataStream(state.bitReader, state.matrix.version, text1, text2, modes);
}

}  // namespace reader_engine
