/*
 * Chains the grey stages in a fixed order within one buffer, so that each works on what the one
 * before left there.
 */
#include "reader_engine/working_image.h"

#include "reader_engine/frame_preprocess.h"

namespace reader_engine {

void PrepareWorkingImage(EngineHeader& header, std::span<std::uint8_t> plane, int width, int height,
                         Sharpening sharpening, std::span<std::uint8_t, 256> toneTable) {
  const std::span<std::uint8_t> grey = plane.first(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ApplyToneCurve(header, grey, toneTable);
  StretchContrast(grey, toneTable);
  if (sharpening == Sharpening::kAtDistanceThree) SharpenInPlace(grey, width, height);
  // Takes the whole plane, since the enlarged image needs the room beyond the grey prefix.
  UpscaleInPlace(plane, width, height);
}

}  // namespace reader_engine
