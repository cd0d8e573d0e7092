// Generated camera frames read through the earlier engine: the versions it reads, the ones it
// cannot (version 13, kanji), and how its bias moves over frames without a symbol.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "card_code/card_code_table.h"
#include "reader_engine/card_frames.h"
#include "reader_engine/frame_generator.h"
#include "reader_lite/engine/grey_from_pixels.h"
#include "reader_lite/engine/lite_card_code.h"
#include "reader_lite/engine/lite_engine.h"

namespace reader_lite {
namespace {

using test_frames::kFrameHeight;
using test_frames::kFrameWidth;

// Symbols and card codes are drawn as colour frames, turned to grey by GreyOf and handed to
// LiteDecodeFrame, after which its return value and the context are compared with what was drawn.
// The context carries the threshold bias, the buffers and the result from one call to the next, so
// repeated attempts at one picture share a context. A return of 1 means a decoded frame, and the
// result's texts are compared only after it. Further tests feed flat grey planes straight in, or
// check the pixel conversion and the card alphabet without the engine.
std::vector<std::uint8_t> GreyOf(const std::vector<std::uint8_t>& frame) {
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(kFrameWidth * kFrameHeight));
  EXPECT_EQ(GreyFromPixels(grey, frame, kFrameWidth, kFrameHeight, 24), 1);
  return grey;
}

// Building the string from the pointer stops at the first zero unit, so whatever lies behind the
// terminator in the fixed array does not take part in the comparison.
std::u16string Text1(const LiteEngineContext& context) {
  const auto& text = context.buffers->result.text1;
  return std::u16string(text.data());
}

// Widens each byte to one unit, without decoding UTF-8. The step through unsigned char matters
// where char is signed: 0xE5 would otherwise become 0xFFE5 instead of 0x00E5.
std::u16string Units(std::string_view bytes) {
  std::u16string units;
  for (const char byte : bytes) units.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
  return units;
}

// Frames of one context, as the reader delivers them with the symbol held still: true when one
// of the first three decodes to `text`.
bool DecodesWithin3Frames(const std::string& text, int version, double angle) {
  const auto symbol = test_frames::EncodeSymbol(text, version, symbol::kLevelM);
  if (!symbol) return false;
  const auto grey =
      GreyOf(test_frames::RenderFrame(*symbol, test_frames::FittedFrameParams(*symbol, angle, 0.9, 0.0, 0.0)));
  // One context serves all three attempts. A failed frame raises the threshold bias, so the same
  // grey picture is not tried under the same conditions again.
  LiteEngineContext context;
  for (int frame = 0; frame < 3; ++frame) {
    if (LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, kLiteReaderMode) == 1) {
      return context.buffers->result.rawType == 16 && Text1(context) == Units(text);
    }
  }
  return false;
}

TEST(LiteEngineFrames, ReadsVersionsUpToTwelveAtSeveralAngles) {
  struct Case {
    int version;
    double angle;
  };
  const Case cases[] = {{1, 0}, {1, 30}, {1, 180}, {2, 0}, {2, 120}, {3, 10}, {4, 0},
                        {5, 0}, {6, 0},  {7, 0},   {9, 0}, {10, 0},  {12, 0}};
  for (const Case& c : cases) {
    EXPECT_TRUE(DecodesWithin3Frames(test_frames::VersionFrameText(c.version), c.version, c.angle))
        << "version " << c.version << " at " << c.angle << " degrees";
  }
}

TEST(LiteEngineFrames, LeavesVersionThirteenAndKanjiUnread) {
  EXPECT_FALSE(DecodesWithin3Frames(test_frames::VersionFrameText(13), 13, 0));
  EXPECT_FALSE(DecodesWithin3Frames("\x8A\xBF\x8E\x9A", 2, 0));  // two kanji in Shift_JIS
  // The control for the line above: version 2 at the same angle does read, so the kanji text fails
  // because of its content.
  EXPECT_TRUE(DecodesWithin3Frames("KANJI-FREE", 2, 0));
}

TEST(LiteEngineFrames, EveryFailedFrameRaisesTheBiasByAQuarterOfTheThreshold) {
  // Light grey with a few dark specks: blobs, but nothing to decode.
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(kFrameWidth * kFrameHeight), 200);
  // Single-pixel specks from row 20, column 20 to row 90, column 125. The frame has to be larger
  // than that in both directions.
  for (int i = 0; i < 8; ++i) grey[static_cast<std::size_t>((20 + 10 * i) * kFrameWidth + 20 + 15 * i)] = 20;
  LiteEngineContext context;
  const std::int32_t first = LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, kLiteReaderMode);
  EXPECT_LT(first, 0);
  // The shift drops the remainder: a threshold of 103 gives 25. The last check reuses this
  // quarter, so it holds only if the second frame adds the same amount as the first.
  const int quarter = context.header.threshold >> 2;
  EXPECT_EQ(context.header.thresholdBias, quarter);
  EXPECT_EQ(LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, kLiteReaderMode), first);
  EXPECT_EQ(context.header.thresholdBias, 2 * quarter);
}

TEST(LiteEngineFrames, ArgumentsAndModes) {
  LiteEngineContext context;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(kFrameWidth * kFrameHeight), 100);
  // An empty plane, a zero width and a plane shorter than the frame each give 0, which sets them
  // apart from the negative value of a frame that was examined but not decoded.
  EXPECT_EQ(LiteDecodeFrame(context, {}, kFrameWidth, kFrameHeight, 1), 0);
  EXPECT_EQ(LiteDecodeFrame(context, grey, 0, kFrameHeight, 1), 0);
  EXPECT_EQ(LiteDecodeFrame(context, std::span(grey).first(100), kFrameWidth, kFrameHeight, 1), 0);
  // The filter's weights add up to 9/8: a flat grey comes out an eighth brighter.
  const std::int32_t mean = LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, 1);
  // The mean comes back negated. For a flat 100 it can reach 100 * 9/8 = 112.5, which is 112 as an
  // integer.
  EXPECT_LE(mean, -100);
  EXPECT_GE(mean, -112);
  EXPECT_EQ(context.workingWidth, 2 * kFrameWidth);
  // A mode outside 0 ... 7 does not look at the frame.
  std::vector<std::uint8_t> dark(grey.size(), 10);
  // Examining the dark frame would give about -11, from 10 * 9/8 = 11.25. Getting the earlier mean
  // back shows that the frame was passed over.
  EXPECT_EQ(LiteDecodeFrame(context, dark, kFrameWidth, kFrameHeight, 8), mean);
  EXPECT_GE(LiteDecodeFrame(context, dark, kFrameWidth, kFrameHeight, 5), -11);
  // Mode 5 works at the frame's own width, whereas mode 1 above doubled it.
  EXPECT_EQ(context.workingWidth, kFrameWidth);
}

TEST(LiteEngineFrames, BuffersAreKeptForOneSizeAndRemadeForAnother) {
  LiteEngineContext context;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(kFrameWidth * kFrameHeight), 100);
  LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, 1);
  const LiteBuffers* first = context.buffers.get();
  LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, 1);
  EXPECT_EQ(context.buffers.get(), first);
  // The plane is now twice as long as the frame needs, which is accepted; only a plane that is too
  // short is refused.
  LiteDecodeFrame(context, grey, kFrameWidth / 2, kFrameHeight, 1);
  EXPECT_EQ(context.frameWidth, kFrameWidth / 2);
  // The working image is doubled both ways: 2 * (width / 2) by 2 * height, which is 2 * width *
  // height.
  EXPECT_EQ(context.buffers->imagePlane.size(), static_cast<std::size_t>(2 * kFrameWidth * kFrameHeight));
}

TEST(LiteGreyFromPixels, ConvertsSixteenAndTwentyFourBitPixels) {
  std::vector<std::uint8_t> grey(2, 7);
  const std::vector<std::uint8_t> bgr = {10, 20, 30, 255, 255, 255};
  ASSERT_EQ(GreyFromPixels(grey, bgr, 2, 1, 24), 1);
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{20, 255}));
  const std::vector<std::uint8_t> words = {0xFF, 0xFF, 0x1F, 0x00};  // white; blue only
  ASSERT_EQ(GreyFromPixels(grey, words, 2, 1, 16), 1);
  // Words are stored low byte first. The values fit a 5-6-5 layout weighted 1:2:1: white gives
  // (248 + 2 * 252 + 248) / 4 = 250, and blue alone 248 / 4 = 62.
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{250, 62}));
  grey = {7, 7};
  // A depth of 32 returns 1 but leaves the output as it was, so a 1 does not prove that pixels
  // were converted.
  EXPECT_EQ(GreyFromPixels(grey, bgr, 2, 1, 32), 1);
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{7, 7}));
  EXPECT_EQ(GreyFromPixels({}, bgr, 2, 1, 24), 0);
  EXPECT_EQ(GreyFromPixels(grey, {}, 2, 1, 24), 0);
}

}  // namespace
}  // namespace reader_lite

namespace reader_lite {
namespace {

// The reader's texts as the earlier alphabet reads the same 6-bit codes.
std::string InEarlierAlphabet(std::string text) {
  // These are codes 42 and 59, the two on which the alphabets differ. A real 'A' stays as it is,
  // so the mapping cannot be undone.
  std::replace(text.begin(), text.end(), '\'', '\\');
  std::replace(text.begin(), text.end(), ' ', 'A');
  return text;
}

TEST(LiteEngineFrames, CardCodesDecodeWithTheEarlierAlphabet) {
  using test_frames::CardPayloadKind;
  const struct {
    int size;
    double angle;
  } cases[] = {{13, 0}, {17, 90}, {19, 30}, {23, 0}};
  for (const auto& c : cases) {
    for (CardPayloadKind kind : {CardPayloadKind::kText, CardPayloadKind::kBytes}) {
      SCOPED_TRACE("size " + std::to_string(c.size) + " " + std::string(test_frames::CardPayloadKindName(kind)));
      const card_code::CardCodeContent content = test_frames::FullCardContent(c.size, kind, 11);
      const card_code::CardDrawing drawing = test_frames::DrawCardCode(content);
      // The expected texts are read from the drawn modules rather than copied from the content, so
      // they hold what the matrix really carries.
      const test_frames::CardTexts expected = test_frames::CardMatrixTexts(drawing.code());
      ASSERT_TRUE(expected.decoded);
      const auto grey =
          GreyOf(test_frames::RenderCardFrame(drawing, test_frames::FittedCardParams(c.size, c.angle, 1.0, 0, 0)));
      LiteEngineContext context;
      bool decoded = false;
      for (int frame = 0; frame < 3 && !decoded; ++frame) {
        decoded = LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, kLiteReaderMode) == 1;
      }
      ASSERT_TRUE(decoded);
      EXPECT_EQ(context.buffers->result.rawType, content.type);
      // Only text payloads pass through the 6-bit alphabet; byte payloads are expected unchanged.
      const std::string text1 =
          kind == CardPayloadKind::kText ? InEarlierAlphabet(expected.texts[0]) : expected.texts[0];
      // The last unit of the array is kept for the terminator, so a longer expected text is cut to
      // one less than the capacity.
      EXPECT_EQ(Text1(context), Units(std::string_view(text1).substr(0, kLongTextUnits - 1)));
    }
  }
}

TEST(LiteEngineFrames, CardTextReadsApostropheAsReverseSolidusAndSpaceAsA) {
  card_code::CardCodeContent content;
  content.size = 17;
  content.type = 16;
  content.text = "it's ok";
  const card_code::CardDrawing drawing = test_frames::DrawCardCode(content);
  const auto grey = GreyOf(test_frames::RenderCardFrame(drawing, test_frames::FittedCardParams(17, 0, 1.0, 0, 0)));
  LiteEngineContext context;
  bool decoded = false;
  for (int frame = 0; frame < 3 && !decoded; ++frame) {
    decoded = LiteDecodeFrame(context, grey, kFrameWidth, kFrameHeight, kLiteReaderMode) == 1;
  }
  ASSERT_TRUE(decoded);
  // Only the seven units of the given text are compared; what may follow them in the card is left
  // open.
  EXPECT_EQ(Text1(context).substr(0, 7), u"it\\sAok");
  EXPECT_TRUE(context.cardLocated);
}

TEST(LiteEngineFrames, CardAlphabetDiffersInTwoCodes) {
  for (int code = 0; code < 64; ++code) {
    const char earlier = card_code::CardTextCharacter(code, kLiteCardTextAlphabet);
    const char current = card_code::CardTextCharacter(code);
    if (code == 42) {
      EXPECT_EQ(earlier, '\\');
      EXPECT_EQ(current, '\'');
    } else if (code == 59) {
      EXPECT_EQ(earlier, 'A');
      EXPECT_EQ(current, ' ');
    } else {
      EXPECT_EQ(earlier, current) << code;
    }
  }
}

}  // namespace
}  // namespace reader_lite
