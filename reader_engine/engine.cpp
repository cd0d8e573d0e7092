#include "reader_engine/engine.h"

#include "reader_engine/binarisation.h"
#include "reader_engine/blob_labelling.h"
#include "reader_engine/card_locator.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/frame_preprocess.h"
#include "reader_engine/qr_code_decoder.h"

namespace reader_engine {
namespace {

void Preprocess(const EngineWorkArea& area, int width, int height) {
  PrepareWorkingImage(area, width, height);
  BinariseAndAdapt(*area.header, area.imagePlane);
}

bool RunDecoders(const EngineWorkArea& area) {
  const std::int32_t hint = area.header->symbologyHint;
  if (hint == kHintQrCode) return DecodeQrCode(area);
  if (hint >= kHintCardCode) return DecodeCardCodeFrame(area);
  return DecodeQrCode(area) || DecodeCardCodeFrame(area);
}

}  // namespace

std::int32_t EngineDecodeFrame(std::span<const std::uint8_t> pixels, std::span<std::uint8_t> workArea, int width,
                               int height, int bitsPerPixel, const ResultClassifier& classifier) {
  const std::optional<EngineWorkArea> laidOut = LayOutWorkArea(workArea, width, height);
  if (!laidOut) return 0;
  const EngineWorkArea& area = *laidOut;
  EngineHeader& header = *area.header;
  BringPersistentValuesIntoRange(header);
  ClearEngineResult(area);
  if (pixels.data() == nullptr || bitsPerPixel <= 0 ||
      !ConvertFrameToGrey(pixels, width, height, bitsPerPixel, area.imagePlane)) {
    return 0;
  }
  Preprocess(area, width, height);
  if (!LabelBlobs(area)) return header.meanCode;
  if (!RunDecoders(area)) {
    RaiseThresholdBias(header);
    return header.meanCode;
  }
  header.gamma = kNeutralGamma;
  header.thresholdBias = 0;
  if (classifier.classify != nullptr) classifier.classify(classifier.resultRecord, *area.result, header.symbologyHint);
  return 1;
}

}  // namespace reader_engine
