// Grey conversion, tone curve, contrast stretch, sharpening, upscaling and the threshold.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "reader_engine/frame_preprocess.h"
#include "reader_engine/otsu_threshold.h"

namespace reader_engine {
namespace {

TEST(EnginePreprocess, GreyOfEachPixelFormat) {
  struct Case {
    int bits;
    std::vector<std::uint8_t> pixel;
    int grey;
  };
  // clang-format off
  const Case cases[] = {
      {8, {77}, 77},
      {16, {0xFF, 0xFF}, 250},  // 2 x (31 + 63 + 31)
      {16, {0x1F, 0x00}, 62},   // blue only
      {24, {255, 255, 255}, 255},
      {24, {10, 20, 30}, (10 + 40 + 30) >> 2},
      {32, {99, 10, 20, 30}, (10 + 40 + 30) >> 2},  // the first byte does not count
  };
  // clang-format on
  for (const Case& c : cases) {
    std::array<std::uint8_t, 1> grey{};
    ASSERT_TRUE(ConvertFrameToGrey(c.pixel, 1, 1, c.bits, grey)) << c.bits;
    EXPECT_EQ(grey[0], c.grey) << c.bits;
  }
}

TEST(EnginePreprocess, RefusesOtherFormatsAndShortFrames) {
  std::array<std::uint8_t, 16> grey{};
  const std::vector<std::uint8_t> frame(12);
  EXPECT_FALSE(ConvertFrameToGrey(frame, 2, 2, 12, grey));
  EXPECT_FALSE(ConvertFrameToGrey(frame, 2, 2, 0, grey));
  EXPECT_FALSE(ConvertFrameToGrey(frame, 2, 2, 32, grey));  // needs 16 bytes
  EXPECT_TRUE(ConvertFrameToGrey(frame, 2, 2, 24, grey));
}

TEST(EnginePreprocess, ToneCurveIsNeutralAtGammaOneAndBrightensAbove) {
  std::array<std::uint8_t, 256> table{};
  std::vector<std::uint8_t> grey = {0, 64, 128, 255};
  EngineHeader header{};
  header.gamma = 1.0;
  ApplyToneCurve(header, grey, table);
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{0, 64, 128, 255}));
  header.gamma = 1.3;
  ApplyToneCurve(header, grey, table);
  EXPECT_EQ(grey[0], 0);
  EXPECT_GT(grey[1], 64);
  EXPECT_GT(grey[2], 128);
  EXPECT_GE(grey[3], 254);  // 255^(1/g) scaled back to 255, truncated
  header.gamma = 1.6;       // out of range after use: reset for the next frame
  ApplyToneCurve(header, grey, table);
  EXPECT_EQ(header.gamma, 1.0);
}

TEST(EnginePreprocess, ContrastStretchRoundsTowardsMinusInfinity) {
  std::array<std::uint8_t, 256> table{};
  std::vector<std::uint8_t> grey = {0, 127, 128, 129, 200, 255};
  StretchContrast(grey, table);
  // 127 + (-1 >> 2) = 126; 200 + 18 = 218; 255 + 31 clamps.
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{0, 126, 128, 129, 218, 255}));
}

TEST(EnginePreprocess, SharpeningLandsThreePixelsUpAndLeft) {
  constexpr int kSize = 9;
  std::vector<std::uint8_t> grey(kSize * kSize, 100);
  grey[4 * kSize + 4] = 120;  // a bright dot at (4, 4)
  SharpenInPlace(grey, kSize, kSize);
  // (6 x 120 - 4 x 100) >> 1 at (1, 1); its neighbours three away see it as one of their four.
  EXPECT_EQ(grey[1 * kSize + 1], 160);
  EXPECT_EQ(grey[1 * kSize + 0], 100);      // (3, 4) reads e = (6, 4) = 100 and w = (0, 4) = 100
  EXPECT_EQ(grey[kSize * kSize - 1], 100);  // the last rows and columns stay unfiltered
}

TEST(EnginePreprocess, UpscalingInterpolatesInPlace) {
  std::vector<std::uint8_t> plane(4 * 3 * 2, 0);
  const std::uint8_t source[] = {0, 100, 200, 50, 150, 250};  // 3 x 2
  std::copy(std::begin(source), std::end(source), plane.begin());
  UpscaleInPlace(plane, 3, 2);
  // clang-format off
  const std::vector<std::uint8_t> want = {
      0,  50,  100, 150, 200, 200,  // spread row, odd columns between
      25, 75,  125, 175, 225, 225,  // between rows 0 and 2
      50, 100, 150, 200, 250, 250,
      50, 100, 150, 200, 250, 250,  // the last row copies the one above
  };
  // clang-format on
  EXPECT_EQ(plane, want);
}

TEST(EnginePreprocess, ThresholdOfTwoLevelsAndOfABimodalImage) {
  std::array<std::uint32_t, 256> histogram{};
  EngineHeader header{};
  header.meanCode = -7;
  std::vector<std::uint8_t> image(100, 90);
  ChooseThreshold(header, image, histogram);
  EXPECT_EQ(header.threshold, 45);  // one level: (90 + 0 + 1) >> 1
  EXPECT_EQ(header.meanCode, -7);   // left as it was
  std::fill(image.begin() + 50, image.end(), 200);
  ChooseThreshold(header, image, histogram);
  EXPECT_EQ(header.threshold, 145);
  image[0] = 0;  // level 0 occurs but is not counted among the levels
  ChooseThreshold(header, image, histogram);
  EXPECT_EQ(header.threshold, 145);
  image[1] = 30;  // three levels: Otsu, the first maximum wins
  ChooseThreshold(header, image, histogram);
  EXPECT_EQ(header.threshold, 90);
  EXPECT_EQ(header.meanCode, -static_cast<int>((48 * 90 + 30 + 50 * 200) / 100));
}

}  // namespace
}  // namespace reader_engine
