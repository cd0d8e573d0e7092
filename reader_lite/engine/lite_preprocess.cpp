#include "reader_lite/engine/lite_preprocess.h"

#include <array>

#include "reader_engine/otsu_threshold.h"

namespace reader_lite {
namespace {

constexpr int kDarkestBiasedCut = 64;

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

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
      grey[static_cast<std::size_t>(y - kReach) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x - kReach)] = Clamp((16 * centre + 2 * s3 - s5) >> 3);
    }
  }
}

void ChooseLiteThreshold(reader_engine::EngineHeader& header, std::span<const std::uint8_t> image) {
  if (image.empty()) return;
  std::array<std::uint32_t, 256> histogram{};
  reader_engine::CountGreyLevels(image, histogram);
  reader_engine::ChooseOtsuThreshold(header, histogram, reader_engine::ClassMeans::kSinglePrecision);
}

void BinariseLite(reader_engine::EngineHeader& header, std::span<std::uint8_t> image) {
  int cut = header.threshold - header.thresholdBias;
  if (cut < 0) cut = 0;
  for (std::uint8_t& value : image) value = value < cut ? 0 : 255;
  if (cut < kDarkestBiasedCut) header.thresholdBias = 0;
}

void RaiseLiteBias(reader_engine::EngineHeader& header) { header.thresholdBias += header.threshold >> 2; }

}  // namespace reader_lite
