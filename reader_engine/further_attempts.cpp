#include "reader_engine/further_attempts.h"

#include "reader_engine/blob_labelling.h"
#include "reader_engine/frame_preprocess.h"
#include "reader_engine/local_threshold.h"
#include "reader_engine/otsu_threshold.h"
#include "reader_engine/qr_code_decoder.h"
#include "reader_engine/working_image.h"

namespace reader_engine {
namespace {

enum class Cut { kGlobalOtsu, kLocal };

struct Attempt {
  Sharpening sharpening;
  Cut cut;
};

// Both without the sharpening, whose distance of 3 frame pixels overshoots modules under two
// pixels wide: first at the global threshold (most of what it gains is on the synthetic reader
// frames), then against the local brightness, which keeps finder rings apart where one threshold
// merges them or closes their core (most of what it gains is on versions 6 and up). The local
// threshold on the sharpened image read no frame that these two miss, so it is not tried.
constexpr Attempt kAttempts[] = {
    {Sharpening::kNone, Cut::kGlobalOtsu},
    {Sharpening::kNone, Cut::kLocal},
};

struct Scratch {
  std::span<std::uint8_t, 256> toneTable;
  std::span<std::uint32_t, 256> histogram;
  std::span<std::uint8_t> tiles;
};

Scratch CarveScratch(const EngineWorkArea& area) {
  std::uint8_t* base = area.attemptScratch.data();
  return {std::span<std::uint8_t, 256>(base, 256),
          std::span<std::uint32_t, 256>(reinterpret_cast<std::uint32_t*>(base + 256), 256),
          area.attemptScratch.subspan(kAttemptTablesBytes)};
}

void CutAtGlobalThreshold(EngineHeader& header, std::span<std::uint8_t> image, std::span<std::uint32_t, 256> histogram) {
  ChooseThreshold(header, image, histogram);
  const int cut = header.threshold;
  for (std::uint8_t& value : image) value = value < cut ? 0 : 255;
}

bool Try(const EngineWorkArea& area, const CameraFrame& frame, const Attempt& attempt, const Scratch& scratch) {
  EngineHeader& header = *area.header;
  if (!ConvertFrameToGrey(frame.pixels, frame.width, frame.height, frame.bitsPerPixel, area.imagePlane)) return false;
  PrepareWorkingImage(header, area.imagePlane, frame.width, frame.height, attempt.sharpening, scratch.toneTable);
  if (attempt.cut == Cut::kGlobalOtsu) {
    CutAtGlobalThreshold(header, area.imagePlane, scratch.histogram);
  } else {
    BinariseByLocalThreshold(area.imagePlane, area.width(), area.height(), scratch.tiles);
  }
  return LabelBlobs(area) != 0 && DecodeQrCode(area) == 1;
}

}  // namespace

bool DecodeByFurtherAttempts(const EngineWorkArea& area, const CameraFrame& frame) {
  const EngineHeader kept = *area.header;
  const Scratch scratch = CarveScratch(area);
  bool decoded = false;
  for (const Attempt& attempt : kAttempts) {
    if (Try(area, frame, attempt, scratch)) {
      decoded = true;
      break;
    }
  }
  *area.header = kept;
  return decoded;
}

}  // namespace reader_engine
