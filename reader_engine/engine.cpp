#include "reader_engine/engine.h"

#include "reader_engine/binarisation.h"
#include "reader_engine/blob_labelling.h"
#include "reader_engine/card_locator.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/frame_preprocess.h"
#include "reader_engine/further_attempts.h"
#include "reader_engine/qr_code_decoder.h"

namespace reader_engine {
namespace {

void Preprocess(const EngineWorkArea& area, int width, int height) {
  PrepareWorkingImage(area, width, height);
  BinariseAndAdapt(*area.header, area.imagePlane);
}

// A hint for one symbology runs its decoder alone; with any lower hint the QR decoder goes first
// and the card decoder runs only if it fails.
bool RunDecoders(const EngineWorkArea& area) {
  const std::int32_t hint = area.header->symbologyHint;
  if (hint == kHintQrCode) return DecodeQrCode(area);
  if (hint >= kHintCardCode) return DecodeCardCodeFrame(area);
  return DecodeQrCode(area) || DecodeCardCodeFrame(area);
}

void Classify(const EngineWorkArea& area, const ResultClassifier& classifier, std::int32_t symbologyHint) {
  if (classifier.classify != nullptr) classifier.classify(classifier.resultRecord, *area.result, symbologyHint);
}

enum class BiasAfterMiss : bool { kAsLabelled, kRaised };

// The design's path found no symbol: the engine's further attempts get their turn, and the
// design's adaptation to the miss happens whatever they read, so that the next frame is read as
// it would be without them. The attempts read QR Code only, so a frame the hint gave to the card
// code alone gets none.
std::int32_t MissedByDesign(const EngineWorkArea& area, const CameraFrame& frame, const ResultClassifier& classifier,
                            BiasAfterMiss bias, std::int32_t frameHint) {
  const bool decoded = frameHint < kHintCardCode && DecodeByFurtherAttempts(area, frame);
  if (bias == BiasAfterMiss::kRaised) RaiseThresholdBias(*area.header);
  if (!decoded) return area.header->meanCode;
  // They read pictures made from the frame (upscaled, sharpened otherwise), whose pixels are not the frame's.
  area.result->symbol.cornerCount = 0;
  Classify(area, classifier, kHintQrCode);
  return 1;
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
  const CameraFrame frame{pixels, width, height, bitsPerPixel};
  const std::int32_t frameHint = header.symbologyHint;  // the decoders leave the next frame's
  if (!LabelBlobs(area)) return MissedByDesign(area, frame, classifier, BiasAfterMiss::kAsLabelled, frameHint);
  if (!RunDecoders(area)) return MissedByDesign(area, frame, classifier, BiasAfterMiss::kRaised, frameHint);
  header.gamma = kNeutralGamma;
  header.thresholdBias = 0;
  Classify(area, classifier, header.symbologyHint);
  return 1;
}

}  // namespace reader_engine
