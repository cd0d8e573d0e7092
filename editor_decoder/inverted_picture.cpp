#include "editor_decoder/inverted_picture.h"

#include <algorithm>

namespace editor_decoder {

namespace {
constexpr int kWhite = 255;
}  // namespace

std::vector<std::uint8_t> Inverted(std::span<const std::uint8_t> grey) {
  std::vector<std::uint8_t> inverted(grey.size());
  std::transform(grey.begin(), grey.end(), inverted.begin(),
                 [](std::uint8_t g) { return static_cast<std::uint8_t>(kWhite - g); });
  return inverted;
}

// Dark in the inverted picture where 255 - g <= t', that is g >= 255 - t'; light in the picture
// where g > threshold, that is g >= threshold + 1.
int InvertedThreshold(int threshold) { return kWhite - 1 - threshold; }

}  // namespace editor_decoder
