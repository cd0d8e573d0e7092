/*
 * Takes a grey frame through sharpening, optional doubling, thresholding and labelling, then tries
 * the symbol decoders, with at most one relabelling in between. The grey image is saved before it
 * is binarised, because thresholding and labelling overwrite the working plane. Two things carry
 * over to the next frame in the context: the located flags, which choose the decoder that goes
 * first, and the threshold bias, which returns to 0 after a decoded symbol.
 */
#include "reader_lite/engine/lite_engine.h"

#include <algorithm>
#include <vector>

#include "reader_engine/frame_preprocess.h"
#include "reader_lite/engine/lite_card_code.h"
#include "reader_lite/engine/lite_labelling.h"
#include "reader_lite/engine/lite_preprocess.h"
#include "reader_lite/engine/lite_qr_decoder.h"

namespace reader_lite {
namespace {

constexpr int kLastUpscaledMode = 3;
constexpr int kLastMode = 7;

using Decoder = bool (*)(LiteEngineContext&);

// The front part of the plane that the current mode uses. The plane has room for the doubled
// frame: at 320 x 240, modes 4 ... 7 use 76800 of its 307200 bytes. The working size must be set
// before this is called.
std::span<std::uint8_t> WorkingImage(LiteEngineContext& context) {
  return std::span(context.buffers->imagePlane)
      .first(static_cast<std::size_t>(context.workingWidth) * static_cast<std::size_t>(context.workingHeight));
}

// The second binarisation of a frame: the saved grey image at a threshold lowered by a quarter.
bool Relabel(LiteEngineContext& context) {
  RaiseLiteBias(context.header);
  const std::span<std::uint8_t> image = WorkingImage(context);
  // The plane holds labels by now, so the grey values are put back before they are binarised
  // again.
  std::copy_n(context.buffers->savedGrey.begin(), image.size(), image.begin());
  BinariseLite(context.header, image);
  return LabelLiteBlobs(context);
}

enum class Outcome { kDecoded, kFailed, kRelabelFailed };

// One decoder, and once more after a relabelling when it fails.
Outcome RunTwice(LiteEngineContext& context, Decoder decoder) {
  if (decoder(context)) return Outcome::kDecoded;
  if (!Relabel(context)) return Outcome::kRelabelFailed;
  return decoder(context) ? Outcome::kDecoded : Outcome::kFailed;
}

// The decoder that located a symbol in the last frame goes first; without one, QR Code, then the
// card code, and after a relabelling both once more.
Outcome RunDecoders(LiteEngineContext& context) {
  if (context.qrLocated) return RunTwice(context, DecodeLiteQrCode);
  if (context.cardLocated) return RunTwice(context, DecodeLiteCardCode);
  if (DecodeLiteQrCode(context)) return Outcome::kDecoded;
  // QR Code was located but not read: the second attempt goes to it alone, and the card code is
  // not tried.
  if (context.qrLocated) {
    if (!Relabel(context)) return Outcome::kRelabelFailed;
    return DecodeLiteQrCode(context) ? Outcome::kDecoded : Outcome::kFailed;
  }
  if (DecodeLiteCardCode(context)) return Outcome::kDecoded;
  if (!Relabel(context)) return Outcome::kRelabelFailed;
  // QR Code gets its second turn only if the first pass located no card code.
  if (!context.cardLocated && DecodeLiteQrCode(context)) return Outcome::kDecoded;
  return DecodeLiteCardCode(context) ? Outcome::kDecoded : Outcome::kFailed;
}

void PrepareWorkingImage(LiteEngineContext& context, std::span<const std::uint8_t> grey, int mode) {
  const int width = context.frameWidth;
  const int height = context.frameHeight;
  const bool upscale = mode <= kLastUpscaledMode;
  context.workingWidth = upscale ? 2 * width : width;
  context.workingHeight = upscale ? 2 * height : height;
  context.header.workingWidth = context.workingWidth;
  context.header.workingHeight = context.workingHeight;
  std::vector<std::uint8_t>& plane = context.buffers->imagePlane;
  std::copy_n(grey.begin(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height), plane.begin());
  // Sharpened at frame size, before the doubling spreads the rows over four times the area.
  SharpenFiveByFive(plane, width, height);
  if (upscale) reader_engine::UpscaleInPlace(plane, width, height);
  const std::span<std::uint8_t> image = WorkingImage(context);
  // Saved after sharpening and doubling, so that a relabelling repeats neither.
  std::copy(image.begin(), image.end(), context.buffers->savedGrey.begin());
  ChooseLiteThreshold(context.header, image);
}

}  // namespace

std::int32_t LiteDecodeFrame(LiteEngineContext& context, std::span<const std::uint8_t> grey, int width, int height,
                             int mode) {
  reader_engine::EngineHeader& header = context.header;
  if (mode < 0 || mode > kLastMode) return header.meanCode;
  if (grey.data() == nullptr || width <= 0 || height <= 0 ||
      grey.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return 0;
  }
  // A bias outside its range starts again from 0.
  if (header.thresholdBias < reader_engine::kMinThresholdBias ||
      header.thresholdBias > reader_engine::kMaxThresholdBias) {
    header.thresholdBias = 0;
  }
  // Has to come first: the buffers do not exist before the first frame, and another frame size
  // replaces them.
  context.PrepareFor(width, height);
  ClearLiteResult(context.buffers->result);
  PrepareWorkingImage(context, grey, mode);
  BinariseLite(header, WorkingImage(context));
  // The labels ran out; the labelling has already raised the bias, which the next frame inherits.
  if (!LabelLiteBlobs(context)) return header.meanCode;
  const Outcome outcome = RunDecoders(context);
  if (outcome != Outcome::kDecoded) return header.meanCode;
  header.thresholdBias = 0;
  return 1;
}

}  // namespace reader_lite
