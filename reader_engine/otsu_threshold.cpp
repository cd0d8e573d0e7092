/*
 * Splits grey levels into a lower and an upper class and leaves the dividing level in the header.
 * Pixels are first counted into a histogram. With at most two levels above 0 in use, their
 * midpoint serves directly and the mean code stays untouched; otherwise each split with pixels on
 * both sides is scored by the product of the class sizes and the squared difference of their
 * means. Both histogram functions need the counts filled beforehand.
 */
#include "reader_engine/otsu_threshold.h"

#include <algorithm>
#include <array>

namespace reader_engine {
namespace {

constexpr std::int32_t kDefaultThreshold = 128;

// The first two grey levels above 0 that occur, and whether more than two do.
struct OccurringLevels {
  int first = 0;
  int second = 0;
  bool moreThanTwo = false;
};

OccurringLevels FindOccurringLevels(std::span<const std::uint32_t, 256> histogram) {
  OccurringLevels levels;
  int count = 0;
  for (int level = 1; level < 256; ++level) {
    if (histogram[static_cast<std::size_t>(level)] == 0) continue;
    ++count;
    if (count == 1) levels.first = level;
    if (count == 2) levels.second = level;
  }
  levels.moreThanTwo = count > 2;
  return levels;
}

// The lower class's mean less the upper class's, each class given by its sum of levels and its
// pixel count.
float MeanDifference(std::int64_t lowerSum, std::int64_t lowerCount, std::int64_t upperSum, std::int64_t upperCount,
                     ClassMeans means) {
  // Each quotient truncates on its own: sums 7 and 20 over 2 pixels each give 3 - 10 = -7, where
  // the float form gives -6.5. Both counts must be non-zero. The caller squares the result, so its
  // sign drops out.
  if (means == ClassMeans::kWholeLevels) return static_cast<float>(lowerSum / lowerCount - upperSum / upperCount);
  return static_cast<float>(lowerSum) / static_cast<float>(lowerCount) -
         static_cast<float>(upperSum) / static_cast<float>(upperCount);
}

}  // namespace

// The histogram is counted into four partial histograms in turn, so that runs of equal values do
// not wait on one counter, then summed.
void CountGreyLevels(std::span<const std::uint8_t> image, std::span<std::uint32_t, 256> histogram) {
  std::array<std::array<std::uint32_t, 256>, 4> partial{};
  std::size_t i = 0;
  for (; i + 4 <= image.size(); i += 4) {
    ++partial[0][image[i]];
    ++partial[1][image[i + 1]];
    ++partial[2][image[i + 2]];
    ++partial[3][image[i + 3]];
  }
  for (; i < image.size(); ++i) ++partial[0][image[i]];
  for (std::size_t level = 0; level < 256; ++level) {
    histogram[level] = partial[0][level] + partial[1][level] + partial[2][level] + partial[3][level];
  }
}

void ChooseThreshold(EngineHeader& header, std::span<const std::uint8_t> image,
                     std::span<std::uint32_t, 256> histogram) {
  CountGreyLevels(image, histogram);
  ChooseThresholdOfHistogram(header, histogram);
}

void ChooseThresholdOfHistogram(EngineHeader& header, std::span<const std::uint32_t, 256> histogram) {
  const OccurringLevels levels = FindOccurringLevels(histogram);
  if (!levels.moreThanTwo) {
    // Levels 100 and 200 give 150. A missing level stays 0, so 255 alone gives 128, and an empty
    // or all-zero image gives 0 without reaching the division by the pixel total.
    header.threshold = (levels.first + levels.second + 1) >> 1;
    return;
  }
  ChooseOtsuThreshold(header, histogram, ClassMeans::kWholeLevels);
}

void ChooseOtsuThreshold(EngineHeader& header, std::span<const std::uint32_t, 256> histogram, ClassMeans means) {
  std::int64_t total = 0;
  std::int64_t totalSum = 0;
  for (int level = 0; level < 256; ++level) {
    total += histogram[static_cast<std::size_t>(level)];
    totalSum += static_cast<std::int64_t>(level) * histogram[static_cast<std::size_t>(level)];
  }
  header.meanCode = static_cast<std::int32_t>(static_cast<float>(-totalSum) / static_cast<float>(total));

  std::int32_t threshold = kDefaultThreshold;
  float best = -1.0F;
  // Level 0 counts as pixels here but adds nothing to the sum, so the loop can start at 1. The
  // lower class holds levels 0 to j.
  std::int64_t count = histogram[0];  // N(j)
  std::int64_t sum = 0;               // S(j)
  for (int j = 1; j <= 254; ++j) {
    count += histogram[static_cast<std::size_t>(j)];
    sum += static_cast<std::int64_t>(j) * histogram[static_cast<std::size_t>(j)];
    if (count == 0) continue;
    // From here on the upper class is empty and its mean would divide by zero.
    if (count == total) break;
    const float difference = MeanDifference(sum, count, totalSum - sum, total - count, means);
    float score = static_cast<float>(total - count) * static_cast<float>(count);
    score = score * difference * difference;
    // Strictly greater, so the lowest of equally good levels wins; starting from -1 lets even a
    // zero score replace the default.
    if (score > best) {
      best = score;
      threshold = j;
    }
  }
  header.threshold = (threshold == 0 || threshold == 255) ? kDefaultThreshold : threshold;
}

}  // namespace reader_engine
