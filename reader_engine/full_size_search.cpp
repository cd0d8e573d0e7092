#include "reader_engine/full_size_search.h"

#include <optional>

#include <algorithm>

#include "reader_engine/blob_labelling.h"
#include "reader_engine/card_locator.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/further_attempts.h"
#include "reader_engine/otsu_threshold.h"
#include "reader_engine/qr_run_finders.h"

namespace reader_engine {
namespace {

constexpr std::int32_t kMinHalvedModule = 2 * kSubpixelOne;
// The card code is labelled on levels up to 640 x 480 only: a larger level's labels cost more than
// a frame's share of the decode rhythm, and its few large modules read as well a level coarser.
constexpr std::int64_t kMaxCardLevelPixels = 640 * 480;

// Level `shift` of the frame into `level`: the mean of each 2^shift x 2^shift block.
void Reduce(std::span<const std::uint8_t> grey, int width, int shift, int levelWidth, int levelHeight,
            std::span<std::uint8_t> level) {
  const int side = 1 << shift;
  const int area = side * side;
  for (int y = 0; y < levelHeight; ++y) {
    for (int x = 0; x < levelWidth; ++x) {
      int sum = 0;
      for (int dy = 0; dy < side; ++dy) {
        const std::uint8_t* row = grey.data() + static_cast<std::size_t>((y << shift) + dy) * width + (x << shift);
        for (int dx = 0; dx < side; ++dx) sum += row[dx];
      }
      level[static_cast<std::size_t>(y) * levelWidth + x] = static_cast<std::uint8_t>((sum + area / 2) / area);
    }
  }
}

// The card code has no search by runs: the level cut at its Otsu threshold and labelled as the
// design's path labels its frame. On a busy background the labels run out and nothing is read.
bool DecodeCardAtLevel(const EngineWorkArea& area, std::span<const std::uint8_t> level) {
  const std::span<std::uint32_t, 256> histogram = BeginPreprocessScratch(area).histogram;
  CountGreyLevels(level, histogram);
  ChooseThresholdOfHistogram(*area.header, histogram);
  const int cut = area.header->threshold;
  std::transform(level.begin(), level.end(), area.imagePlane.begin(),
                 [cut](std::uint8_t value) { return static_cast<std::uint8_t>(value < cut ? 0 : 255); });
  return LabelBlobs(area) && DecodeCardCodeFrame(area);
}

void Classify(const EngineWorkArea& area, const ResultClassifier& classifier, std::int32_t hint) {
  if (classifier.classify != nullptr) classifier.classify(classifier.resultRecord, *area.result, hint);
}

}  // namespace

FullSizeLevels FullSizeLevelsOf(int width, int height) {
  FullSizeLevels levels;
  if (width <= 0 || height <= 0) return levels;
  for (int shift = 0; shift < kMaxFullSizeLevels; ++shift) {
    const int levelWidth = (width >> shift) & ~1;
    const int levelHeight = (height >> shift) & ~1;
    if (levelWidth < kMinFullSizeLevelWidth || levelHeight < kMinFullSizeLevelHeight) break;
    levels.width[levels.count] = levelWidth;
    levels.height[levels.count] = levelHeight;
    ++levels.count;
  }
  return levels;
}

std::size_t FullSizeWorkSize(int width, int height) {
  const FullSizeLevels levels = FullSizeLevelsOf(width, height);
  if (levels.count == 0) return 0;
  // The engine's block for frames of half a level's sides has a working image of the level's.
  const std::int32_t bytes = EngineWorkSize(levels.width[0] / 2, levels.height[0] / 2);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

std::int32_t EngineDecodeFullSize(std::span<const std::uint8_t> grey, int width, int height,
                                  std::span<std::uint8_t> block, const ResultClassifier& classifier) {
  const FullSizeLevels levels = FullSizeLevelsOf(width, height);
  const std::size_t needed = FullSizeWorkSize(width, height);
  if (needed == 0 || block.size() < needed || grey.data() == nullptr ||
      grey.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return 0;
  }
  for (int level = levels.count - 1; level >= 0; --level) {
    const std::optional<EngineWorkArea> laidOut =
        LayOutWorkArea(block, levels.width[level] / 2, levels.height[level] / 2);
    if (!laidOut) return 0;
    const EngineWorkArea& area = *laidOut;
    BringPersistentValuesIntoRange(*area.header);
    ClearEngineResult(area);
    const std::span<std::uint8_t> levelGrey = RunCutGrey(area);
    Reduce(grey, width, level, levels.width[level], levels.height[level], levelGrey);
    const RunCutSearch search{.labelled = false, .minModule = level > 0 ? kMinHalvedModule : 0};
    if (DecodeGreyByRunCuts(area, search)) {
      Classify(area, classifier, kHintQrCode);
      return 1;
    }
    if (static_cast<std::int64_t>(levels.width[level]) * levels.height[level] > kMaxCardLevelPixels) continue;
    // The cuts leave the grey turned negative: the level again for the card code.
    Reduce(grey, width, level, levels.width[level], levels.height[level], levelGrey);
    ClearEngineResult(area);
    if (DecodeCardAtLevel(area, levelGrey)) {
      Classify(area, classifier, kHintCardCode);
      return 1;
    }
  }
  return 0;
}

}  // namespace reader_engine
