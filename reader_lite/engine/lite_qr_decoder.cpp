#include "reader_lite/engine/lite_qr_decoder.h"

#include <algorithm>
#include <string_view>

#include "reader_engine/contour_tracing.h"
#include "reader_engine/qr_matrix_decoder.h"
#include "reader_engine/terminated_text.h"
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

std::string_view DecodedText(const LiteEngineContext& context) {
  return reader_engine::TextOf(context.buffers->decodedBytes);
}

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
  context.buffers->decodedBytes[0] = '\0';
  if (dimension > kLiteMaxDimension) return false;
  if (!reader_engine::CorrectQrMatrix(state, context.buffers->moduleMatrix, kLiteMatrixStride, dimension)) return false;
  reader_engine::AttachText(state.bitReader, context.buffers->decodedBytes);
  if (DecodeLiteDataStream(state.bitReader, state.matrix.version)) return true;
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
  context.qrLocated = true;
  if (DecodeAndFill(context, n)) return true;
  // The grid shifted by a pixel in each direction in turn.
  for (const reader_engine::ContourPoint shift : reader_engine::kDirectionSteps) {
    if (!SampleLiteQrCode(context, geometry, shift.x, shift.y)) return false;
    if (DecodeAndFill(context, n)) return true;
  }
  return false;
}

}  // namespace reader_lite
