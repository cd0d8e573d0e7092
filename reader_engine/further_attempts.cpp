#include "reader_engine/further_attempts.h"

#include <algorithm>

#include "reader_engine/blob_labelling.h"
#include "reader_engine/frame_preprocess.h"
#include "reader_engine/local_threshold.h"
#include "reader_engine/otsu_threshold.h"
#include "reader_engine/qr_code_decoder.h"
#include "reader_engine/qr_run_locator.h"

namespace reader_engine {
namespace {

enum class Cut { kGlobalOtsu, kLocal };
enum class Polarity { kDarkOnLight, kLightOnDark };

struct Attempt {
  Polarity polarity;
  Cut cut;
  int reach;  // of the local threshold, in tiles
};

// All without the sharpening, whose distance of 3 frame pixels overshoots modules under two
// pixels wide: first at the global threshold (most of what it gains is on the synthetic reader
// frames), then against the local brightness, which keeps finder rings apart where one threshold
// merges them or closes their core (most of what it gains is on versions 6 and up), averaged
// over 5 x 5 tiles and then over 3 x 3 (the smaller reach reads more of versions 9, 10 and 13).
// The local threshold on the sharpened image read no frame that these miss, so it is not tried.
// On each cut, where the labelled rings give no symbol, the finders are searched again by their
// runs (qr_run_locator.h) and the modules sampled from the unsharpened grey: that reads the
// symbols whose rings merge or lose their core, and modules of about one frame pixel.
// Then the same on the working image turned negative, for symbols printed light on dark (a
// screen, a dark label): at the global threshold, then over 3 x 3 tiles, which also reads them
// where they curve away (over 5 x 5 tiles read none that these two miss). A frame of a symbol
// printed dark on light shows no finder runs in the negative at the global threshold, and then
// gets no second negative attempt.
// clang-format off
constexpr Attempt kAttempts[] = {
    {Polarity::kDarkOnLight, Cut::kGlobalOtsu, 0},
    {Polarity::kDarkOnLight, Cut::kLocal,      2},
    {Polarity::kDarkOnLight, Cut::kLocal,      1},
    {Polarity::kLightOnDark, Cut::kGlobalOtsu, 0},
    {Polarity::kLightOnDark, Cut::kLocal,      1},
};
// clang-format on

struct Scratch {
  std::span<std::uint8_t> workingGrey;  // the unsharpened working image, kept for each attempt
                                        // (negative for the light-on-dark attempts)
  std::span<std::uint8_t> tiles;
};

Scratch CarveScratch(const EngineWorkArea& area) {
  const std::size_t imageBytes = area.imagePlane.size();
  return {area.attemptScratch.first(imageBytes), area.attemptScratch.subspan(imageBytes)};
}

// What the cuts of the working image share, worked out once for both polarities: the global
// thresholds from the one histogram (the negative's is the positive's mirrored) and the local
// threshold's tiles (the negative's darkest is 255 minus the positive's brightest).
struct SharedCuts {
  int threshold[2];    // Otsu's threshold, without the design's bias, per polarity
  bool tilesMeasured;  // of the working grey as it now stands, positive or negative
};

int Index(Polarity polarity) { return polarity == Polarity::kDarkOnLight ? 0 : 1; }

// The working image without the sharpening, into the attempts' copy, with its global thresholds
// from the histogram its preparation counted.
bool PrepareUnsharpenedImage(const EngineWorkArea& area, const CameraFrame& frame, const Scratch& scratch,
                             SharedCuts& cuts) {
  if (!ConvertFrameToGrey(frame.pixels, frame.width, frame.height, frame.bitsPerPixel, area.imagePlane)) return false;
  PrepareWorkingImage(area, frame.width, frame.height, /*sharpen=*/false);
  std::copy(area.imagePlane.begin(), area.imagePlane.end(), scratch.workingGrey.begin());
  cuts.threshold[Index(Polarity::kDarkOnLight)] = area.header->threshold;
  const std::span<std::uint32_t, 256> histogram = BeginPreprocessScratch(area).histogram;
  std::reverse(histogram.begin(), histogram.end());
  EngineHeader negative = *area.header;
  ChooseThresholdOfHistogram(negative, histogram);
  cuts.threshold[Index(Polarity::kLightOnDark)] = negative.threshold;
  cuts.tilesMeasured = false;
  return true;
}

// The working grey cut into the image plane, at the global threshold or against the local
// brightness.
void CutWorkingGrey(const EngineWorkArea& area, const Attempt& attempt, const Scratch& scratch, SharedCuts& cuts) {
  if (attempt.cut == Cut::kGlobalOtsu) {
    const int cut = cuts.threshold[Index(attempt.polarity)];
    area.header->threshold = cut;
    std::transform(scratch.workingGrey.begin(), scratch.workingGrey.end(), area.imagePlane.begin(),
                   [cut](std::uint8_t value) { return static_cast<std::uint8_t>(value < cut ? 0 : 255); });
    return;
  }
  if (!cuts.tilesMeasured) MeasureLocalTiles(scratch.workingGrey, area.width(), area.height(), scratch.tiles);
  cuts.tilesMeasured = true;
  CutByLocalThreshold(scratch.workingGrey, area.imagePlane, area.width(), area.height(), attempt.reach, scratch.tiles);
}

// The working grey turned into its negative (or back), and its tiles with it where they were
// measured.
void InvertWorkingGrey(const EngineWorkArea& area, const Scratch& scratch, const SharedCuts& cuts) {
  for (std::uint8_t& value : scratch.workingGrey) value = static_cast<std::uint8_t>(255 - value);
  if (cuts.tilesMeasured) InvertLocalTiles(area.width(), area.height(), scratch.tiles);
}

// Finders whose modules are narrower than `minModule` (1/16 pixel) are left out.
void KeepWideFinders(RunFinders& finders, std::int32_t minModule) {
  if (minModule <= 0) return;
  const auto end = std::remove_if(finders.found.begin(), finders.found.begin() + finders.count,
                                  [minModule](const RunFinder& f) { return f.module < minModule; });
  finders.count = static_cast<int>(end - finders.found.begin());
}

// `runs` is set to the number of finder-like runs the cut showed.
bool Try(const EngineWorkArea& area, const Attempt& attempt, const Scratch& scratch, SharedCuts& cuts,
         const RunCutSearch& search, int& runs) {
  CutWorkingGrey(area, attempt, scratch, cuts);
  // A cut with fewer than two finder-like runs gave no symbol to either locator on any frame
  // measured, so it is not labelled.
  RunFinders finders;
  FindRunFinders(area, finders);
  KeepWideFinders(finders, search.minModule);
  runs = finders.count;
  if (finders.count < 2) return false;
  if (search.labelled && LabelBlobs(area) && DecodeQrCode(area, StreamModes::kAlsoFnc1AndEci)) return true;
  return DecodeQrByFinderRuns(area, finders, scratch.workingGrey);
}

// Every cut of the table over the working grey, both polarities, until one decodes.
bool TryCuts(const EngineWorkArea& area, const Scratch& scratch, SharedCuts& cuts, const RunCutSearch& search) {
  Polarity polarity = Polarity::kDarkOnLight;
  int runs = 0;
  for (const Attempt& attempt : kAttempts) {
    if (attempt.polarity != polarity) {
      InvertWorkingGrey(area, scratch, cuts);
      polarity = attempt.polarity;
    } else if (polarity == Polarity::kLightOnDark && runs == 0) {
      break;
    }
    if (Try(area, attempt, scratch, cuts, search, runs)) return true;
  }
  return false;
}

}  // namespace

// The run search goes first over the design's own cut, still in the image plane.
bool DecodeByFurtherAttempts(const EngineWorkArea& area, const CameraFrame& frame) {
  const EngineHeader kept = *area.header;
  const Scratch scratch = CarveScratch(area);
  RunFinders finders;
  FindRunFinders(area, finders);
  bool decoded = DecodeQrByFinderRuns(area, finders, {});
  SharedCuts cuts{};
  if (!decoded && PrepareUnsharpenedImage(area, frame, scratch, cuts)) {
    decoded = TryCuts(area, scratch, cuts, {.labelled = true, .minModule = 0});
  }
  *area.header = kept;
  return decoded;
}

std::span<std::uint8_t> RunCutGrey(const EngineWorkArea& area) { return CarveScratch(area).workingGrey; }

bool DecodeGreyByRunCuts(const EngineWorkArea& area, const RunCutSearch& search) {
  const Scratch scratch = CarveScratch(area);
  const std::span<std::uint32_t, 256> histogram = BeginPreprocessScratch(area).histogram;
  CountGreyLevels(scratch.workingGrey, histogram);
  SharedCuts cuts{};
  ChooseThresholdOfHistogram(*area.header, histogram);
  cuts.threshold[Index(Polarity::kDarkOnLight)] = area.header->threshold;
  std::reverse(histogram.begin(), histogram.end());
  ChooseThresholdOfHistogram(*area.header, histogram);
  cuts.threshold[Index(Polarity::kLightOnDark)] = area.header->threshold;
  return TryCuts(area, scratch, cuts, search);
}

}  // namespace reader_engine
