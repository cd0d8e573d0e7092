#include "reader_engine/qr_code_decoder.h"

#include <algorithm>

#include "reader_engine/qr_locator.h"
#include "reader_engine/qr_matrix_decoder.h"
#include "reader_engine/qr_sampler.h"
#include "reader_engine/raw_type.h"

namespace reader_engine {
namespace {

// East, south-east, south, south-west, west, north-west, north, north-east, as (dy, dx).
constexpr int kCornerShifts[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

bool DecodeSampledMatrix(const EngineWorkArea& area) {
  EngineResult& result = *area.result;
  std::fill(result.text1.begin(), result.text1.end(), '\0');
  std::fill(result.text2.begin(), result.text2.end(), '\0');
  if (DecodeQrMatrix(area.qrDecoder, area.moduleMatrix, area.qrGeometry->dimension, result.text1, result.text2) != 1) {
    return false;
  }
  if (result.text1[0] == '\0' && result.text2[0] == '\0') return false;
  result.rawType = ClassifyRawType(result.text1, result.text2);
  area.qrGeometry->rawType = result.rawType;
  return true;
}

}  // namespace

int DecodeQrCode(const EngineWorkArea& area) {
  area.header->symbologyHint = kHintNone;
  if (LocateQrCode(area) == 0 || SampleQrCode(area, 0, 0) == 0) return 0;
  area.header->symbologyHint = kHintQrCode;
  ClearEngineResult(area);
  if (DecodeSampledMatrix(area)) return 1;
  for (const auto& shift : kCornerShifts) {
    if (SampleQrCode(area, shift[0], shift[1]) == 0) return 0;
    if (DecodeSampledMatrix(area)) return 1;
  }
  return 0;
}

}  // namespace reader_engine
