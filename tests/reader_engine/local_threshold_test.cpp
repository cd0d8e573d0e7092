// The local threshold cuts each part of the image against its own surroundings.

#include <gtest/gtest.h>

#include <vector>

#include "reader_engine/local_threshold.h"

namespace reader_engine {
namespace {

constexpr int kSide = 96;

struct Picture {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kSide * kSide);
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kSide + x)]; }
  void fill(int x0, int y0, int side, std::uint8_t grey) {
    for (int y = y0; y < y0 + side; ++y) {
      for (int x = x0; x < x0 + side; ++x) at(x, y) = grey;
    }
  }
};

TEST(LocalThreshold, DarkMarksOnDimAndBrightGroundBothReadDarkAndFlatGroundLight) {
  // The left half lies in shadow, the right in light: a mark on the lit side is brighter than the
  // shadowed ground, which one global threshold would read the wrong way round.
  Picture picture;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) picture.at(x, y) = x < kSide / 2 ? 70 : 230;
  }
  picture.fill(12, 40, 12, 20);   // dark mark in the shadow
  picture.fill(64, 40, 12, 130);  // dark mark in the light, brighter than the shadowed ground
  std::vector<std::uint8_t> scratch(LocalThresholdScratchBytes(kSide, kSide));
  for (const int reach : {1, 2}) {
    Picture cut = picture;
    BinariseByLocalThreshold(cut.pixels, kSide, kSide, reach, scratch);
    EXPECT_EQ(cut.at(18, 46), 0) << reach;
    EXPECT_EQ(cut.at(70, 46), 0) << reach;
    EXPECT_EQ(cut.at(4, 4), 255) << reach;    // flat shadow
    EXPECT_EQ(cut.at(90, 90), 255) << reach;  // flat light
    for (const std::uint8_t value : cut.pixels) EXPECT_TRUE(value == 0 || value == 255);
  }
}

TEST(LocalThreshold, ImagesWhoseSidesAreNoMultipleOfATile) {
  const int width = 21;
  const int height = 13;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(width * height), 200);
  image[static_cast<std::size_t>(6 * width + 20)] = 10;  // in the last, partial tile column
  std::vector<std::uint8_t> scratch(LocalThresholdScratchBytes(width, height));
  BinariseByLocalThreshold(image, width, height, 2, scratch);
  EXPECT_EQ(image[static_cast<std::size_t>(6 * width + 20)], 0);
  EXPECT_EQ(image[0], 255);
  EXPECT_EQ(LocalThresholdScratchBytes(0, 5), 0u);
}

TEST(LocalThreshold, OneMeasureServesEveryReachAndTheNegative) {
  // A noisy picture with flat and edged tiles: cutting at each reach after one measure, and after
  // turning the measured tiles into the negative's, gives what measuring each image afresh gives.
  const int width = 37;
  const int height = 29;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(width * height));
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < image.size(); ++i) {
    state = state * 1103515245u + 12345u;
    const int x = static_cast<int>(i) % width;
    image[i] = static_cast<std::uint8_t>(x < 16 ? 120 + (state >> 28) : (state >> 24));
  }
  std::vector<std::uint8_t> negative(image.size());
  for (std::size_t i = 0; i < image.size(); ++i) negative[i] = static_cast<std::uint8_t>(255 - image[i]);
  std::vector<std::uint8_t> shared(LocalThresholdScratchBytes(width, height));
  std::vector<std::uint8_t> fresh(shared.size());
  MeasureLocalTiles(image, width, height, shared);
  for (const bool inverted : {false, true}) {
    if (inverted) InvertLocalTiles(width, height, shared);
    const std::vector<std::uint8_t>& source = inverted ? negative : image;
    for (const int reach : {2, 1}) {
      std::vector<std::uint8_t> cut(image.size());
      CutByLocalThreshold(source, cut, width, height, reach, shared);
      std::vector<std::uint8_t> expected = source;
      BinariseByLocalThreshold(expected, width, height, reach, fresh);
      EXPECT_EQ(cut, expected) << "negative " << inverted << ", reach " << reach;
    }
  }
}

}  // namespace
}  // namespace reader_engine
