#include "reader_engine/qr_code_decoder.h"

#include <algorithm>

#include "reader_engine/contour_tracing.h"
#include "reader_engine/projective_mapping.h"
#include "reader_engine/qr_geometry.h"
#include "reader_engine/qr_locator.h"
#include "reader_engine/qr_matrix_decoder.h"
#include "reader_engine/qr_sampler.h"
#include "reader_engine/qr_version_info.h"
#include "reader_engine/raw_type.h"
#include "symbol/format_version_info.h"
#include "symbol/module_matrix.h"

namespace reader_engine {
bool DecodeSampledQrMatrix(const EngineWorkArea& area, StreamModes modes) {
  EngineResult& result = *area.result;
  std::fill(result.text1.begin(), result.text1.end(), '\0');
  std::fill(result.text2.begin(), result.text2.end(), '\0');
  EngineSymbolFacts facts{};
  if (!DecodeQrMatrix(area.qrDecoder, area.moduleMatrix, area.qrGeometry->dimension, result.text1, result.text2, modes,
                      &facts)) {
    return false;
  }
  if (result.text1[0] == '\0' && result.text2[0] == '\0') return false;
  result.rawType = ClassifyRawType(result.text1, result.text2);
  area.qrGeometry->rawType = result.rawType;
  if (area.qrGeometry->cornersSampled != 0) {
    facts.cornerCount = 4;
    for (std::size_t i = 0; i < facts.corners.size(); ++i) {
      facts.corners[i] = {area.qrGeometry->sampledCorners[i].x, area.qrGeometry->sampledCorners[i].y};
    }
  }
  result.symbol = facts;
  return true;
}

namespace {

// Decodes the sampling at the located corners and, failing that, the re-samplings with the
// fourth corner one pixel off in each direction.
bool DecodeWithCornerShifts(const EngineWorkArea& area, StreamModes modes) {
  if (DecodeSampledQrMatrix(area, modes)) return true;
  for (const ContourPoint shift : kDirectionSteps) {
    if (!SampleQrCode(area, shift.x, shift.y)) return false;
    if (DecodeSampledQrMatrix(area, modes)) return true;
  }
  return false;
}

// The dimension walks count timing modules, and light ones close up once modules are under about
// two frame pixels wide, so a large symbol that fills the frame is walked a few modules short.
// Symbols of version 7 and up state their size in the version information: for each other size
// of versions 7 ... 13 the two copies are sampled over the parallelogram of the three finders
// (the copy beside B lies close to them), and a size whose version information names that very
// size is located and decoded in full.
bool DecodeAtStatedSize(const EngineWorkArea& area, StreamModes modes) {
  const int walked = area.qrGeometry->dimension;
  QuadCorners parallelogram = LocatedCorners(area, {});
  parallelogram.pnn = {parallelogram.pn0.x + parallelogram.p0n.x - parallelogram.p00.x,
                       parallelogram.pn0.y + parallelogram.p0n.y - parallelogram.p00.y};
  for (int version = symbol::kFirstVersionWithVersionInfo; symbol::SymbolSize(version) <= kMaxQrDimension; ++version) {
    const int dimension = symbol::SymbolSize(version);
    if (dimension == walked) continue;
    const std::optional<ProjectiveMapping> mapping = ProjectiveMapping::Create(parallelogram, dimension - 1);
    if (!mapping || SampleStatedVersion(area, *mapping, dimension) != version) continue;
    if (!LocateFourthCornerAt(area, dimension) || !SampleQrCode(area, 0, 0)) continue;
    if (DecodeWithCornerShifts(area, modes)) return true;
  }
  return false;
}

}  // namespace

bool DecodeQrCode(const EngineWorkArea& area, StreamModes modes) {
  area.header->symbologyHint = kHintNone;
  if (!LocateQrCode(area) || !SampleQrCode(area, 0, 0)) return false;
  area.header->symbologyHint = kHintQrCode;
  ClearEngineResult(area);
  return DecodeWithCornerShifts(area, modes) || DecodeAtStatedSize(area, modes);
}

}  // namespace reader_engine
