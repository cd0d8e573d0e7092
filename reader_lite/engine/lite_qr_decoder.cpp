/*
 * Drives the QR Code path from labelled blobs to a classified text. The locator's geometry is
 * fixed once per frame; sampling fills the module matrix from it, and decoding turns that matrix
 * into bytes in the context's buffers. A failed attempt only repeats sampling and decoding, with
 * the grid moved, so both must be able to start over on the state the previous attempt left.
 */
#include "reader_lite/engine/lite_qr_decoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "reader_engine/block_correction.h"
#include "reader_engine/codeword_reader.h"
#include "reader_engine/format_bits.h"
#include "reader_lite/engine/lite_data_stream.h"
#include "reader_lite/engine/lite_qr_locator.h"
#include "reader_lite/engine/lite_qr_sampler.h"
#include "reader_lite/engine/lite_raw_type.h"

namespace reader_lite {
namespace {

// Fewer finder-like rings than this mean no QR Code symbol.
constexpr int kMinRings = 3;
// Small symbols are only trusted in frames with few rings: among many, three that happen to fit
// are likely not a symbol.
constexpr int kSmallSymbolDimension = 32;
constexpr int kMaxRingsBesideSmallSymbol = 4;

// The grid shifted by a pixel: east, south-east, south, south-west, west, north-west, north,
// north-east, as (dx, dy).
constexpr int kGridShifts[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// The view points into the context's buffer and is valid only until the next decoding attempt. The
// length is bounded by the buffer, so a missing terminator does not run past its end.
std::string_view DecodedText(const LiteEngineContext& context) {
  const auto& bytes = context.buffers->decodedBytes;
  return std::string_view(bytes.data(), ::strnlen(bytes.data(), bytes.size()));
}

// The result is cleared only once there is text, so a failed attempt leaves it untouched. The raw
// type is judged on the full text, before its prefix goes: "TEL:123" is stored as "123".
bool DecodeAndFill(LiteEngineContext& context, int dimension) {
  if (!FindersLookRight(context, dimension) || !DecodeLiteMatrix(context, dimension)) return false;
  std::string_view text = DecodedText(context);
  if (text.empty()) return false;
  const LiteRawType type = ClassifyLiteRawType(text);
  text.remove_prefix(std::min(type.removedBytes, text.size()));
  LiteEngineResult& result = context.buffers->result;
  ClearLiteResult(result);
  result.rawType = type.code;
  StoreBytes(result.text1, text);
  return true;
}

}  // namespace

bool DecodeLiteMatrix(LiteEngineContext& context, int dimension) {
  reader_engine::QrDecoderState& state = context.buffers->decoder;
  // Emptied before the first check, so that an early return cannot leave the text of an earlier
  // attempt behind.
  context.buffers->decodedBytes[0] = '\0';
  if (dimension > kLiteMaxDimension) return false;
  reader_engine::QrMatrix& m = state.matrix;
  if (!reader_engine::SetUpQrMatrix(m, context.buffers->moduleMatrix, kLiteMatrixStride, dimension)) return false;
  // Must precede the codewords: the format information carries the mask and the error correction
  // level, and the latter also decides how CorrectBlocks splits them.
  if (!reader_engine::ReadFormatInformation(state.format, m)) return false;
  const auto total = static_cast<std::size_t>(m.totalCodewords);
  const std::span<std::uint8_t> codewords = std::span(state.codewords).first(total);
  const std::span<std::uint8_t> data = std::span(state.dataCodewords).first(total);
  reader_engine::ReadCodewords(m, codewords);
  if (!reader_engine::CorrectBlocks(state.rs, m.version, m.ecLevel, codewords, state.block, data)) return false;
  reader_engine::SetUpBitReader(state.bitReader, data);
  reader_engine::AttachText(state.bitReader, context.buffers->decodedBytes);
  if (DecodeLiteDataStream(state.bitReader, m.version)) return true;
  // The stream decoder may have written part of a text before it failed.
  context.buffers->decodedBytes[0] = '\0';
  return false;
}

bool DecodeLiteQrCode(LiteEngineContext& context) {
  context.qrLocated = false;
  const int rings = context.header.nestedContourCount;
  if (rings < kMinRings) return false;
  LiteQrGeometry geometry;
  if (!LocateLiteQrCode(context, geometry)) return false;
  const int n = CrossCheckDimension(context, geometry);
  if (n == 0 || (n <= kSmallSymbolDimension && rings > kMaxRingsBesideSmallSymbol)) return false;
  if (!SampleLiteQrCode(context, geometry, 0, 0)) return false;
  // Stays set when all decoding attempts fail, which tells a located symbol from a frame without
  // one.
  context.qrLocated = true;
  if (DecodeAndFill(context, n)) return true;
  for (const auto& shift : kGridShifts) {
    // Each shift starts from the unshifted geometry, so shifts do not add up. One that pushes a
    // corner out of the image ends the search, and the remaining shifts are not tried.
    if (!SampleLiteQrCode(context, geometry, shift[0], shift[1])) return false;
    if (DecodeAndFill(context, n)) return true;
  }
  return false;
}

}  // namespace reader_lite
