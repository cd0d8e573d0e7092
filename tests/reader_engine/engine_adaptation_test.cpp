// The engine entry over sequences of frames: argument checks, the bias and tone-curve
// adaptation, a garbage work area, and the reset after a decoded frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine_test_support.h"
#include "frame_generator.h"

namespace test_frames {
namespace {

// Eight squares of `square` grey on a `background` grey: enough blobs to label, nothing to decode.
std::vector<std::uint8_t> SquaresFrame(int background, int square) {
  std::vector<std::uint8_t> frame(kFrameWidth * kFrameHeight * 3, static_cast<std::uint8_t>(background));
  for (int i = 0; i < 8; ++i)
    for (int y = 10; y < 20; ++y)
      for (int x = 10 + 18 * i; x < 20 + 18 * i; ++x) std::memset(&frame[(y * kFrameWidth + x) * 3], square, 3);
  return frame;
}

TEST(EngineAdaptation, InvalidArgumentsReturnZero) {
  EngineRunner runner(kFrameWidth, kFrameHeight);
  const std::vector<std::uint8_t> frame(kFrameWidth * kFrameHeight * 4, 128);
  EXPECT_EQ(runner.Decode(frame, 12), 0);
  EXPECT_EQ(runner.Decode(frame, 0), 0);
  EXPECT_EQ(runner.Decode(std::span(frame).first(100), 24), 0);  // shorter than its size
  EXPECT_EQ(runner.Decode({}, 24), 0);
  std::vector<std::uint8_t> small(static_cast<std::size_t>(reader_engine::EngineWorkSize(160, 120)) - 4);
  EXPECT_EQ(reader_engine::EngineDecodeFrame(frame, small, 160, 120, 24, {}), 0);
  EXPECT_EQ(reader_engine::EngineDecodeFrame(frame, small, 0, 120, 24, {}), 0);
  EXPECT_EQ(runner.recorded().calls, 0);
}

TEST(EngineAdaptation, UniformFrameFindsTooFewBlobsAndReturnsThePreviousMean) {
  EngineRunner runner(kFrameWidth, kFrameHeight);
  const std::vector<std::uint8_t> grey(kFrameWidth * kFrameHeight * 3, 77);
  EXPECT_EQ(runner.Decode(grey), 0);                    // a fresh work area has no mean yet
  EXPECT_EQ(runner.header().threshold, (64 + 1) >> 1);  // 77 stretched to 64, one level
  const std::int32_t mean = runner.Decode(SquaresFrame(166, 94));
  EXPECT_LT(mean, -100);
  EXPECT_EQ(runner.Decode(grey), mean);
}

TEST(EngineAdaptation, FailedFramesLowerTheEffectiveThresholdStepByStep) {
  EngineRunner runner(kFrameWidth, kFrameHeight);
  const auto frame = SquaresFrame(166, 94);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_LT(runner.Decode(frame), 0);
    ASSERT_EQ(runner.header().threshold, 120);
    EXPECT_EQ(runner.header().thresholdBias, 15 * i);
  }
  EXPECT_EQ(runner.header().gamma, 1.0);
}

TEST(EngineAdaptation, BiasPastItsRangeStartsOverAtTheNextCall) {
  EngineRunner runner(kFrameWidth, kFrameHeight);
  runner.header().thresholdBias = 125;
  runner.header().gamma = 1.0;
  runner.Decode(SquaresFrame(166, 94));  // cut 120 - 125 < 32: bias reset, then raised
  EXPECT_EQ(runner.header().thresholdBias, 15);
  runner.header().thresholdBias = 129;
  runner.Decode(SquaresFrame(166, 94));
  EXPECT_EQ(runner.header().thresholdBias, 15);
  EXPECT_EQ(runner.header().gamma, 1.0);
}

TEST(EngineAdaptation, DarkAndBrightScenesNudgeTheToneCurve) {
  struct Scene {
    int background;
    int square;
    std::int32_t bias;  // before the frame
    bool dark;          // threshold <= 89 (else >= 167)
    double gammaAfter;
  };
  // The dark scene's threshold is 20; the bright one reaches a cut above 223 through a negative bias.
  for (const Scene& scene : {Scene{28, 46, 0, true, 1.15}, Scene{240, 150, -100, false, 0.85}}) {
    EngineRunner runner(kFrameWidth, kFrameHeight);
    runner.header().thresholdBias = scene.bias;
    runner.header().gamma = 1.0;
    runner.Decode(SquaresFrame(scene.background, scene.square));
    const std::int32_t threshold = runner.header().threshold;
    ASSERT_TRUE(scene.dark ? threshold <= 89 : threshold >= 167) << threshold;
    EXPECT_DOUBLE_EQ(runner.header().gamma, scene.gammaAfter);
    EXPECT_EQ(runner.header().thresholdBias, threshold >> 3);  // reset at the cut, raised by the failure
  }
}

TEST(EngineAdaptation, GarbageWorkAreaBehavesAsFresh) {
  EngineRunner runner(kFrameWidth, kFrameHeight);
  std::fill(runner.block().begin(), runner.block().end(), std::uint8_t{0xA5});  // bias far out of range
  const std::vector<std::uint8_t> grey(kFrameWidth * kFrameHeight * 3, 200);
  EXPECT_EQ(runner.Decode(grey), 0);
  EXPECT_EQ(runner.header().thresholdBias, 0 + (runner.header().threshold >> 3));
  EXPECT_EQ(runner.header().gamma, 1.0);
  EXPECT_EQ(runner.header().symbologyHint, 0);
}

TEST(EngineAdaptation, DecodedFrameResetsTheAdaptationAndCallsTheClassifier) {
  const auto symbol = EncodeSymbol("ADAPT 42", 2, symbol::kLevelM);
  ASSERT_TRUE(symbol);
  EngineRunner runner(kFrameWidth, kFrameHeight);
  runner.header().thresholdBias = 10;
  runner.header().gamma = 1.3;
  ASSERT_EQ(runner.Decode(RenderFrame(*symbol, {})), 1);
  EXPECT_EQ(runner.header().thresholdBias, 0);
  EXPECT_EQ(runner.header().gamma, 1.0);
  EXPECT_EQ(runner.recorded().calls, 1);
  EXPECT_EQ(runner.recorded().hint, 1);
  EXPECT_EQ(runner.recorded().text1, "ADAPT 42");
  EXPECT_EQ(runner.recorded().rawType, 16u);  // plain text
  // The hint steers the next frame to QR Code; a frame in which none is located clears it.
  runner.Decode(SquaresFrame(166, 94));
  EXPECT_EQ(runner.header().symbologyHint, 0);
}

TEST(EngineAdaptation, TinyFramesAndNoiseAreTakenSafely) {
  std::mt19937 random(7);
  const struct {
    int width;
    int height;
  } sizes[] = {{1, 1}, {2, 3}, {7, 5}, {13, 64}, {160, 120}, {161, 97}};
  for (const auto& size : sizes) {
    for (int bits : {8, 16, 24, 32}) {
      std::vector<std::uint8_t> frame(static_cast<std::size_t>(size.width * size.height * bits / 8));
      for (auto& byte : frame) byte = static_cast<std::uint8_t>(random());
      EngineRunner runner(size.width, size.height);
      for (int call = 0; call < 3; ++call) EXPECT_LE(runner.Decode(frame, bits), 0) << size.width << "x" << size.height;
    }
  }
}

}  // namespace
}  // namespace test_frames
