// The packed camera frame turned into preview pixels, and the scaled copy into the preview.
#include <gtest/gtest.h>

#include <vector>

#include "camera/host/camera_frame_conversion.h"

namespace reader {
namespace {

// A w x h frame whose every pair of pixels is V, Y2, U, Y1.
std::vector<std::uint8_t> PackedFrame(int w, int h, std::uint8_t v, std::uint8_t y1, std::uint8_t u, std::uint8_t y2) {
  std::vector<std::uint8_t> frame;
  for (int i = 0; i < w * h / 2; ++i) frame.insert(frame.end(), {v, y2, u, y1});
  return frame;
}

TEST(ConvertFrame, AppliesTheIntegerFormulasToEveryPixel) {
  struct Case {
    std::uint8_t v, u, y;
    std::uint8_t blue, green, red;
  };
  // clang-format off
  const Case cases[] = {
      {128, 128, 100, 100, 100, 100},  // grey stays grey
      {128, 255, 200, 255, 158, 200},  // blue 200 + 219 clamps; green 200 - 42
      {0, 0, 0, 0, 132, 0},            // green 0 + 89 + 43; the others clamp at 0
      {255, 128, 50, 50, 0, 224},      // red 50 + 174; green 50 - 88 clamps
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> frame = PackedFrame(160, 120, c.v, c.y, c.u, c.y);
    std::vector<std::uint8_t> buffer(57600);
    ASSERT_EQ(ConvertFrame(frame.data(), frame.size(), 160, 120, buffer.data(), buffer.size()), 1);
    for (std::size_t i = 0; i < buffer.size(); i += 3) {
      ASSERT_EQ(buffer[i], c.blue) << int(c.v) << " " << int(c.u) << " " << int(c.y);
      ASSERT_EQ(buffer[i + 1], c.green) << int(c.v) << " " << int(c.u) << " " << int(c.y);
      ASSERT_EQ(buffer[i + 2], c.red) << int(c.v) << " " << int(c.u) << " " << int(c.y);
    }
  }
}

TEST(ConvertFrame, TakesTheFirstPixelsLuminanceFromTheLastByteOfAPair) {
  const std::vector<std::uint8_t> frame = PackedFrame(2, 1, 128, 10, 128, 240);
  std::vector<std::uint8_t> buffer(6);
  ASSERT_EQ(ConvertFrame(frame.data(), frame.size(), 2, 1, buffer.data(), buffer.size()), 1);
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{10, 10, 10, 240, 240, 240}));
}

TEST(ConvertFrame, RejectsShortFramesSmallBuffersAndMissingOnes) {
  const std::vector<std::uint8_t> frame(38400, 128);
  std::vector<std::uint8_t> buffer(57600);
  EXPECT_EQ(ConvertFrame(frame.data(), 38400, 160, 120, buffer.data(), 57600), 1);
  EXPECT_EQ(ConvertFrame(frame.data(), 38399, 160, 120, buffer.data(), 57600), 0);
  EXPECT_EQ(ConvertFrame(frame.data(), 38400, 160, 120, buffer.data(), 57599), 0);
  EXPECT_EQ(ConvertFrame(nullptr, 38400, 160, 120, buffer.data(), 57600), 0);
  EXPECT_EQ(ConvertFrame(frame.data(), 38400, 160, 120, nullptr, 57600), 0);
  EXPECT_EQ(ConvertFrame(frame.data(), 38400, 0, 120, buffer.data(), 57600), 0);
  // An odd width unpacks a whole pair per row: a buffer of exactly 3 w h would overflow.
  EXPECT_EQ(ConvertFrame(frame.data(), 6, 3, 1, buffer.data(), 9), 0);
  EXPECT_EQ(ConvertFrame(frame.data(), 8, 3, 1, buffer.data(), 12), 1);
}

// A w x h picture whose pixel (x, y) is (x, y, 7).
std::vector<std::uint8_t> Numbered(int w, int h) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels.insert(pixels.end(), {std::uint8_t(x), std::uint8_t(y), 7});
  }
  return pixels;
}

TEST(CopyScaled, TakesEveryFthPixelOfEveryFthRow) {
  const std::vector<std::uint8_t> source = Numbered(320, 240);
  std::vector<std::uint8_t> preview(57600);
  ASSERT_EQ(CopyScaled(source.data(), 320, 240, preview.data(), 160, 120), 1);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * 160 + x) * 3;
      ASSERT_EQ(preview[at], std::uint8_t(2 * x));
      ASSERT_EQ(preview[at + 1], std::uint8_t(2 * y));
    }
  }
  const std::vector<std::uint8_t> same = Numbered(160, 120);
  ASSERT_EQ(CopyScaled(same.data(), 160, 120, preview.data(), 160, 120), 1);
  EXPECT_EQ(preview, same);
}

TEST(CopyScaled, RejectsDifferentFactorsAndSmallerSources) {
  const std::vector<std::uint8_t> source(320 * 240 * 3);
  std::vector<std::uint8_t> preview(57600, 0xEE);
  EXPECT_EQ(CopyScaled(source.data(), 320, 120, preview.data(), 160, 120), 0);
  EXPECT_EQ(CopyScaled(source.data(), 80, 60, preview.data(), 160, 120), 0);
  EXPECT_EQ(preview, std::vector<std::uint8_t>(57600, 0xEE));
}

}  // namespace
}  // namespace reader
