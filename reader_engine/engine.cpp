#include "reader_engine/engine.h"


#include "reader_engine/binarisation.h"
#include "reader_engine/blob_labelling.h"
#include "reader_engine/card_locator.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/frame_preprocess.h"
#include "reader_engine/otsu_threshold.h"
#include "reader_engine/qr_code_decoder.h"

namespace reader_engine {
namespace {

// Scratch inside text1 and text2, free until a decoder writes its texts there.
std::span<std::uint8_t, 256> ToneTable(const EngineWorkArea& area) {
  return std::span<std::uint8_t, 256>(reinterpret_cast<std::uint8_t*>(area.texts.data()), 256);
}
std::span<std::uint32_t, 256> Histogram(const EngineWorkArea& area) {
  static_assert(256 + 256 * sizeof(std::uint32_t) <= kEngineTextSize + 1024);
  return std::span<std::uint32_t, 256>(reinterpret_cast<std::uint32_t*>(area.texts.data() + 256), 256);
}

void Preprocess(const EngineWorkArea& area, int width, int height) {
  EngineHeader& header = *area.header;
  const std::span<std::uint8_t> grey = area.imagePlane.first(static_cast<std::size_t>(width) * height);
  ApplyToneCurve(header, grey, ToneTable(area));
  StretchContrast(grey, ToneTable(area));
  SharpenInPlace(grey, width, height);
  UpscaleInPlace(area.imagePlane, width, height);
  ChooseThreshold(header, area.imagePlane, Histogram(area));
  BinariseAndAdapt(header, area.imagePlane);
}

bool RunDecoders(const EngineWorkArea& area) {
  const std::int32_t hint = area.header->symbologyHint;
  if (hint == kHintQrCode) return DecodeQrCode(area) == 1;
  if (hint >= kHintCardCode) return DecodeCardCodeFrame(area) == 1;
  return DecodeQrCode(area) == 1 || DecodeCardCodeFrame(area) == 1;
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
  if (LabelBlobs(area) == 0) return header.meanCode;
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
