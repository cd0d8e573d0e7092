// The full-size search: a symbol too small for the 160 x 120 frame is read from the camera's own
// view, at the level its modules call for, and the levels and block sizes follow the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/full_size_search.h"
#include "tests/reader_engine/card_frames.h"
#include "tests/reader_engine/frame_generator.h"

namespace reader_engine {
namespace {

// Written by KeepText and shared by the tests here. A preview attempt goes through the same
// callback as the full-size one, so a test clears what it relies on between the two.
std::string decodedText;
std::int32_t decodedHint = kHintNone;

// Copies the text, so it stays available after the engine's result is gone. The copy ends at the
// first zero byte.
void KeepText(void*, EngineResult& result, std::int32_t hint) {
  decodedText = std::string(result.text1.data());
  decodedHint = hint;
}

// The view shrunk to 160 x 120 by plain block means, as the camera's scaler does, in the
// preview's three bytes a pixel.
std::vector<std::uint8_t> PreviewOf(const std::vector<std::uint8_t>& view, int width, int height) {
  // Works in whole blocks: a 640 x 480 view gives 4 x 4 pixels per preview pixel, and the sum is
  // divided by 16 and truncated. The view must be at least 160 x 120, or the block would be empty
  // and the division by zero.
  std::vector<std::uint8_t> preview(160 * 120 * 3);
  const int fx = width / 160;
  const int fy = height / 120;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      int sum = 0;
      for (int dy = 0; dy < fy; ++dy)
        for (int dx = 0; dx < fx; ++dx) sum += view[static_cast<std::size_t>((y * fy + dy) * width + x * fx + dx)];
      std::fill_n(preview.begin() + (y * 160 + x) * 3, 3, static_cast<std::uint8_t>(sum / (fx * fy)));
    }
  }
  return preview;
}

struct ViewCase {
  int version;
  double modulePixels;
  double rotation;
  double blur;
  double noise;
};

class FullSizeSearch : public testing::TestWithParam<ViewCase> {};

// Checks both halves of the claim on one rendered view: the shrunken preview must fail and the
// full view must succeed. Without the first half, a case that the preview could read would prove
// nothing about the search.
TEST_P(FullSizeSearch, ReadsWhatThePreviewCannot) {
  const ViewCase c = GetParam();
  const std::string text = test_frames::VersionFrameText(c.version);
  const auto symbol = test_frames::EncodeSymbol(text, c.version, symbol::kLevelM);
  ASSERT_TRUE(symbol);
  test_frames::FrameParams params;
  params.modulePixels = c.modulePixels;
  params.rotationDegrees = c.rotation;
  params.blurSigma = c.blur;
  params.noise = c.noise;
  // The default centre is meant for a 160 x 120 frame and would land near the corner of this view.
  // This one is also off the middle (320, 240), so the symbol has to be found away from it.
  params.centreX = 250;
  params.centreY = 300;
  const std::vector<std::uint8_t> view = test_frames::RenderGreyView(*symbol, params, 640, 480);

  std::vector<std::uint8_t> design(static_cast<std::size_t>(EngineWorkSize(160, 120)));
  const std::vector<std::uint8_t> preview = PreviewOf(view, 640, 480);
  const ResultClassifier classifier{&KeepText, nullptr};
  // Anything below 1 counts as not read, so zero and negative returns both pass.
  EXPECT_LT(EngineDecodeFrame(preview, design, 160, 120, 24, classifier), 1) << "the preview alone reads it";

  // A separate block, so nothing the preview attempt left in its own can help the full-size
  // search.
  std::vector<std::uint8_t> block(FullSizeWorkSize(640, 480));
  decodedText.clear();
  ASSERT_EQ(EngineDecodeFullSize(view, 640, 480, block, classifier), 1);
  EXPECT_EQ(decodedText, text);
  EXPECT_EQ(decodedHint, kHintQrCode);
}

// The same two-step check for a card code, judged by the reported hint alone and not by the text.
TEST(FullSizeSearchCard, ReadsACardCodeTooSmallForThePreview) {
  const card_code::CardDrawing drawing =
      test_frames::DrawCardCode(test_frames::FullCardContent(13, test_frames::CardPayloadKind::kText, 3));
  const card_code::DrawingExtent e = drawing.extent();
  // A card drawing has its own extent, so its middle is the midpoint of the bounds and not half a
  // side length. The lambda refers to the drawing, which lives until the test ends.
  const test_frames::SymbolDrawing card{[&drawing](double u, double v) { return drawing.IsDark(u, v); },
                                        (e.left + e.right) / 2, (e.top + e.bottom) / 2};
  test_frames::FrameParams params;
  params.modulePixels = 3.0;
  params.rotationDegrees = 10;
  params.blurSigma = 0.6;
  params.noise = 2;
  params.centreX = 400;
  params.centreY = 200;
  const std::vector<std::uint8_t> view = test_frames::RenderGreyView(card, params, 640, 480);
  const ResultClassifier classifier{&KeepText, nullptr};
  std::vector<std::uint8_t> design(static_cast<std::size_t>(EngineWorkSize(160, 120)));
  EXPECT_LT(EngineDecodeFrame(PreviewOf(view, 640, 480), design, 160, 120, 24, classifier), 1);
  std::vector<std::uint8_t> block(FullSizeWorkSize(640, 480));
  // Reset so that the final check can only see a hint delivered by the full-size call.
  decodedHint = kHintNone;
  ASSERT_EQ(EngineDecodeFullSize(view, 640, 480, block, classifier), 1);
  EXPECT_EQ(decodedHint, kHintCardCode);
}

// Modules of 1.6 to 5 pixels at the camera's size, a quarter of that in the preview; turned
// symbols need their modules measured upright.
INSTANTIATE_TEST_SUITE_P(SmallInTheView, FullSizeSearch,
                         testing::Values(ViewCase{2, 2.5, 0, 0.6, 3}, ViewCase{4, 1.8, 12, 0.5, 2},
                                         ViewCase{6, 2.2, 0, 0.7, 4}, ViewCase{6, 2.2, -25, 0.7, 4},
                                         ViewCase{3, 5.0, 40, 1.5, 4}, ViewCase{10, 1.6, 5, 0.4, 2}));

// For 1280 x 720 the levels are the full size, its half and its quarter; 320 x 180 is kept
// although its height is below twice 120. Odd sides lose a pixel first, 641 x 481 becoming 640 x
// 480. The block matches the engine's size for half the view, because the engine's working image
// doubles each side: 640 x 360 gives 1280 x 720.
TEST(FullSizeSearchLevels, HalveWhileTwiceThePreviewScale) {
  const FullSizeLevels hd = FullSizeLevelsOf(1280, 720);
  ASSERT_EQ(hd.count, 3);
  EXPECT_EQ(hd.width[2], 320);
  EXPECT_EQ(hd.height[2], 180);
  const FullSizeLevels odd = FullSizeLevelsOf(641, 481);
  ASSERT_EQ(odd.count, 2);
  EXPECT_EQ(odd.width[0], 640);
  EXPECT_EQ(odd.height[1], 240);
  EXPECT_EQ(FullSizeLevelsOf(160, 120).count, 0);
  EXPECT_EQ(FullSizeWorkSize(160, 120), 0u);
  EXPECT_EQ(FullSizeWorkSize(1280, 720), static_cast<std::size_t>(EngineWorkSize(640, 360)));
}

// The frame is one row short in the first call and the block one byte short in the second. The
// last call has valid sizes and also returns 0, so that value means either a refusal or an empty
// view.
TEST(FullSizeSearchLevels, RefusesShortFramesAndBlocks) {
  std::vector<std::uint8_t> grey(640 * 480, 200);
  std::vector<std::uint8_t> block(FullSizeWorkSize(640, 480));
  const ResultClassifier none{};
  EXPECT_EQ(EngineDecodeFullSize(std::span(grey).first(640 * 479), 640, 480, block, none), 0);
  EXPECT_EQ(EngineDecodeFullSize(grey, 640, 480, std::span(block).first(block.size() - 1), none), 0);
  EXPECT_EQ(EngineDecodeFullSize(grey, 640, 480, block, none), 0);  // nothing in view
}

}  // namespace
}  // namespace reader_engine
