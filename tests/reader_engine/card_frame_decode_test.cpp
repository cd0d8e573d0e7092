// Card codes of our own writer as camera frames through the whole engine: every size and payload
// kind decodes with and without the hint, and frames without a card code's frame bars never
// reach the card decoder.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "card_frames.h"
#include "engine_test_support.h"

namespace test_frames {
namespace {

struct CardFrameCase {
  int size;
  double angle;
  double scaleShare;
  double blur;
  double noise;
};

TEST(CardFrameDecode, EverySizeAndKindDecodesWithAndWithoutHint) {
  // clang-format off
  const CardFrameCase cases[] = {
      {13, 0, 1.0, 0.0, 0}, {13, 33, 0.8, 0.6, 4}, {17, 90, 1.0, 0.5, 3}, {17, 17, 1.0, 0.0, 0},
      {19, 180, 1.0, 0.5, 3}, {19, 45, 1.0, 0.0, 2}, {23, 270, 1.0, 0.4, 2}, {23, 300, 1.0, 0.0, 0},
      {29, 0, 1.0, 0.0, 0}, {29, 90, 1.0, 0.3, 2}, {29, 180, 1.0, 0.0, 0},
  };
  // clang-format on
  for (const CardFrameCase& c : cases) {
    for (CardPayloadKind kind : CardPayloadKinds(c.size)) {
      const card_code::CardCodeContent content = FullCardContent(c.size, kind, static_cast<unsigned>(c.angle) + 7);
      const card_code::CardDrawing drawing = DrawCardCode(content);
      const CardTexts expected = CardMatrixTexts(drawing.code());
      ASSERT_TRUE(expected.decoded);
      const std::vector<std::uint8_t> frame =
          RenderCardFrame(drawing, FittedCardParams(c.size, c.angle, c.scaleShare, c.blur, c.noise));
      for (std::int32_t hint : {reader_engine::kHintNone, reader_engine::kHintCardCode}) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " " + std::string(CardPayloadKindName(kind)) + " at " +
                     std::to_string(c.angle) + " degrees, hint " + std::to_string(hint));
        EngineRunner runner(kFrameWidth, kFrameHeight);
        runner.header().symbologyHint = hint;
        ASSERT_EQ(runner.Decode(frame), 1);
        const RecordedResult& r = runner.recorded();
        EXPECT_EQ(r.rawType, content.type);
        EXPECT_EQ(r.hint, reader_engine::kHintCardCode);
        EXPECT_EQ((std::array<std::string, 5>{r.text1, r.text2, r.text3, r.text4, r.text5}), expected.texts);
      }
    }
  }
}

TEST(CardFrameDecode, FewerThanFourBarsNeverReachTheDecoder) {
  // Only the matrix of a card code: without its frame bars the card path gives up at once and
  // clears the hint.
  const card_code::CardDrawing drawing = DrawCardCode(FullCardContent(13, CardPayloadKind::kText, 1));
  const card_code::CardCode& code = drawing.code();
  SymbolDrawing matrixOnly{[&code](double u, double v) {
                             return u >= 0 && v >= 0 && u < code.size() && v < code.size() &&
                                    code.IsDark(static_cast<int>(v), static_cast<int>(u));
                           },
                           code.size() / 2.0, code.size() / 2.0};
  FrameParams params;
  params.modulePixels = 5;
  EngineRunner runner(kFrameWidth, kFrameHeight);
  runner.header().symbologyHint = reader_engine::kHintCardCode;
  EXPECT_LT(runner.Decode(RenderFrame(matrixOnly, params)), 1);
  EXPECT_LE(runner.header().barCount, 3);
  EXPECT_EQ(runner.header().symbologyHint, reader_engine::kHintNone);
  EXPECT_EQ(runner.recorded().calls, 0);
}

}  // namespace
}  // namespace test_frames
