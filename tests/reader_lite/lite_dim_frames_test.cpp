// The earlier engine in a dim room: a cut below 64 drops the threshold bias, so that frames
// without a symbol cannot lower the cut of the next ones below the symbol's dark modules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_engine/frame_generator.h"
#include "reader_lite/engine/grey_from_pixels.h"
#include "reader_lite/engine/lite_engine.h"

namespace reader_lite {
namespace {

using test_frames::kFrameHeight;
using test_frames::kFrameWidth;

constexpr int kDimDark = 10;
constexpr int kDimLight = 60;

std::vector<std::uint8_t> DimSymbolFrame(const std::string& text) {
  const auto symbol = test_frames::EncodeSymbol(text, 2, symbol::kLevelM);
  EXPECT_TRUE(symbol.has_value());
  test_frames::FrameParams params = test_frames::FittedFrameParams(*symbol, 0, 0.9, 0.0, 0.0);
  params.dark = kDimDark;
  params.light = kDimLight;
  const std::vector<std::uint8_t> pixels = test_frames::RenderFrame(*symbol, params);
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(kFrameWidth * kFrameHeight));
  EXPECT_EQ(GreyFromPixels(grey, pixels, kFrameWidth, kFrameHeight, 24), 1);
  return grey;
}

// Dim grey with a few darker specks: blobs, nothing to decode, and a cut well below 64.
std::vector<std::uint8_t> DimEmptyFrame() {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(kFrameWidth * kFrameHeight), kDimLight);
  for (int i = 0; i < 8; ++i) {
    grey[static_cast<std::size_t>((20 + 10 * i) * kFrameWidth + 20 + 15 * i)] = static_cast<std::uint8_t>(kDimDark);
  }
  return grey;
}

TEST(LiteDimFrames, EmptyFramesLeaveNoBiasAndTheSymbolThatFollowsIsRead) {
  LiteEngineContext context;
  const std::vector<std::uint8_t> empty = DimEmptyFrame();
  for (int frame = 0; frame < 6; ++frame) {
    ASSERT_LE(LiteDecodeFrame(context, empty, kFrameWidth, kFrameHeight, kLiteReaderMode), 0);
    ASSERT_LT(context.header.threshold, 64);
    EXPECT_EQ(context.header.thresholdBias, 0) << "frame " << frame;
  }
  const std::vector<std::uint8_t> symbol = DimSymbolFrame("DIM ROOM");
  ASSERT_EQ(LiteDecodeFrame(context, symbol, kFrameWidth, kFrameHeight, kLiteReaderMode), 1);
  EXPECT_EQ(std::u16string(context.buffers->result.text1.data()), u"DIM ROOM");
}

}  // namespace
}  // namespace reader_lite
