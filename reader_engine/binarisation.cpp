/*
 * Pixels are cut to 0 or 255 in place, and the cut just used then decides whether the bias is
 * dropped and gamma shifted, so those changes never touch this image.
 */
#include "reader_engine/binarisation.h"

namespace reader_engine {
namespace {

constexpr int kDarkestUsableCut = 32;
constexpr int kBrightestUsableCut = 223;
constexpr std::int32_t kBrightScene = 167;
constexpr std::int32_t kDarkScene = 89;
constexpr double kGammaStep = 0.15;

}  // namespace

void BinariseAndAdapt(EngineHeader& header, std::span<std::uint8_t> image) {
  int cut = header.threshold - header.thresholdBias;
  if (cut < 0) cut = 0;
  for (std::uint8_t& value : image) value = value < cut ? 0 : 255;
  if (cut < kDarkestUsableCut || cut > kBrightestUsableCut) {
    header.thresholdBias = 0;
    // The raw threshold decides here, not the cut: threshold 160 with bias 140 cuts at 20, so the
    // bias resets but gamma stays.
    if (header.threshold >= kBrightScene) {
      header.gamma -= kGammaStep;
    } else if (header.threshold <= kDarkScene) {
      header.gamma += kGammaStep;
    }
  }
}

void RaiseThresholdBias(EngineHeader& header) { header.thresholdBias += header.threshold >> 3; }

}  // namespace reader_engine
