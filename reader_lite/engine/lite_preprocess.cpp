/*
 * Prepares a grey frame for blob labelling, working in place on the caller's pixels. The
 * sharpening pass is independent of the header; the threshold pass reads the histogram and stores
 * its level there, and the binarising pass subtracts the header's bias from that level. Raising
 * the bias takes its step from the same stored level, so a threshold must have been chosen before
 * either of the last two runs.
 */
#include "reader_lite/engine/lite_preprocess.h"

#include <array>

namespace reader_lite {
namespace {

constexpr int kDefaultThreshold = 128;
constexpr int kDarkestBiasedCut = 64;

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

// Does no bounds check: the caller keeps x and y at least `reach` pixels away from every edge.
int NeighbourhoodSum(std::span<const std::uint8_t> grey, int width, int x, int y, int reach) {
  int sum = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    const std::size_t row = static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(width);
    for (int dx = -reach; dx <= reach; ++dx) sum += grey[row + static_cast<std::size_t>(x + dx)];
  }
  return sum;
}

}  // namespace

void SharpenFiveByFive(std::span<std::uint8_t> grey, int width, int height) {
  constexpr int kReach = 2;
  for (int y = kReach; y < height - kReach; ++y) {
    for (int x = kReach; x < width - kReach; ++x) {
      const int centre =
          grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      const int s3 = NeighbourhoodSum(grey, width, x, y, 1);
      const int s5 = NeighbourhoodSum(grey, width, x, y, 2);
      // The target is the top-left pixel of the current 5 x 5 window, which no later window reads.
      // The weights add up to 9/8, so a flat area of 100 becomes 900 >> 3 = 112. The last four
      // rows and columns keep their input values.
      grey[static_cast<std::size_t>(y - kReach) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x - kReach)] = Clamp((16 * centre + 2 * s3 - s5) >> 3);
    }
  }
}

void ChooseLiteThreshold(reader_engine::EngineHeader& header, std::span<const std::uint8_t> image) {
  std::array<std::int64_t, 256> histogram{};
  for (const std::uint8_t value : image) ++histogram[value];
  std::int64_t total = 0;
  std::int64_t totalSum = 0;
  for (int level = 0; level < 256; ++level) {
    total += histogram[static_cast<std::size_t>(level)];
    totalSum += level * histogram[static_cast<std::size_t>(level)];
  }
  if (total == 0) return;
  header.meanCode = static_cast<std::int32_t>(static_cast<float>(-totalSum) / static_cast<float>(total));

  int threshold = kDefaultThreshold;
  float best = -1.0F;
  std::int64_t count = histogram[0];
  std::int64_t sum = 0;
  for (int j = 1; j <= 254; ++j) {
    count += histogram[static_cast<std::size_t>(j)];
    sum += j * histogram[static_cast<std::size_t>(j)];
    if (count == 0) continue;
    // From here on the upper class would be empty and its mean a division by zero. An image of one
    // single level gets no score at all and keeps 128.
    if (count == total) break;
    const float lowerMean = static_cast<float>(sum) / static_cast<float>(count);
    const float upperMean = static_cast<float>(totalSum - sum) / static_cast<float>(total - count);
    const float difference = lowerMean - upperMean;
    float score = static_cast<float>(total - count) * static_cast<float>(count);
    score = score * difference * difference;
    if (score > best) {
      best = score;
      threshold = j;
    }
  }
  header.threshold = (threshold == 0 || threshold == 255) ? kDefaultThreshold : threshold;
}

void BinariseLite(reader_engine::EngineHeader& header, std::span<std::uint8_t> image) {
  int cut = header.threshold - header.thresholdBias;
  if (cut < 0) cut = 0;
  for (std::uint8_t& value : image) value = value < cut ? 0 : 255;
  // The reset comes after the pixels are written, so it affects only the next attempt. With a
  // threshold of 120 and a bias of 60 this image is still cut at 60.
  if (cut < kDarkestBiasedCut) header.thresholdBias = 0;
}

void RaiseLiteBias(reader_engine::EngineHeader& header) { header.thresholdBias += header.threshold >> 2; }

}  // namespace reader_lite
