// Contents the editor builds, encoded as real symbols and rendered as 160 x 120 camera frames,
// decoded by the engine and classified through its seam, as the decode thread runs them; and the
// rule that a decoded and classified frame allocates nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "content/matmsg.h"
#include "content/mecard.h"
#include "platform/utf16_converter.h"
#include "reader/core/result_classifier.h"
#include "reader_engine/engine_work_area.h"
#include "tests/reader_engine/frame_generator.h"

namespace reader {
namespace {

// The tests encode a content string as a symbol, render that as a camera frame and pass the frame
// to the engine with a classifier bound to the state below. Classification runs inside the decode
// call, so the record is ready to read once the call returns 1. The state stands in for one decode
// thread and keeps the work area, sized for this frame format, and the conversion's code pages
// from one frame to the next. Its classification holds pointers to the record and code pages
// beside it, so a copied or moved state would still point into the old one.
struct DecodeThreadState {
  DecodeThreadState()
      : workArea(static_cast<std::size_t>(
            reader_engine::EngineWorkSize(test_frames::kFrameWidth, test_frames::kFrameHeight))) {
    classification.record = &record;
    classification.conversion.codePages = &codePages;
  }
  std::vector<std::uint8_t> workArea;
  ResultRecord record{};
  platform::ReaderCodePages codePages;
  ResultClassification classification;
};

// ASSERT macros need a function returning void, so a failed encoding is noted with EXPECT and an
// empty frame goes back to the caller.
std::vector<std::uint8_t> FrameOf(const std::string& content) {
  const auto symbol = test_frames::EncodeSymbol(content, 3, symbol::kLevelM);
  EXPECT_TRUE(symbol.has_value()) << content;
  if (!symbol) return {};
  return test_frames::RenderFrame(*symbol, test_frames::FittedFrameParams(*symbol, 10.0, 0.9, 0.4, 2.0));
}

std::int32_t DecodeFrame(DecodeThreadState& state, const std::vector<std::uint8_t>& frame) {
  return reader_engine::EngineDecodeFrame(frame, state.workArea, test_frames::kFrameWidth, test_frames::kFrameHeight,
                                          24, ClassifierFor(state.classification));
}

// A MECARD or MATMSG record keeps the whole content, while TEL:0912345678 loses its prefix and
// leaves 0912345678. The card's name shows the builder at work: "Doe John" is written as
// "Doe,John".
TEST(ClassifiedFrameTest, EditorContentsClassifyAsTheirTypes) {
  content::NameCardFields card;
  card.Name = "Doe John";
  card.Tel1 = "0312345678";
  content::MailFields mail;
  mail.MailTo = "a@b.test";
  mail.Subject = "Hi";
  mail.Body = "Hello";
  const struct {
    std::string content;
    std::int32_t type;
    std::u16string text;
  } cases[] = {
      {"http://example.org/a", TypeHttp, u"http://example.org/a"},
      {"https://example.org/", TypeHttps, u"https://example.org/"},
      {content::BuildMecard(card), TypeMecard, u"MECARD:N:Doe,John;TEL:0312345678;;"},
      {content::BuildMatmsg(mail), TypeMatmsg, u"MATMSG:TO:a@b.test;SUB:Hi;BODY:Hello;;"},
      {"TEL:0912345678", TypeTel, u"0912345678"},
  };
  for (const auto& c : cases) {
    // A new state for each case keeps a type or text left by the previous one from satisfying the
    // checks.
    DecodeThreadState state;
    ASSERT_EQ(DecodeFrame(state, FrameOf(c.content)), 1) << c.content;
    EXPECT_EQ(state.record.type, c.type) << c.content;
    EXPECT_EQ(FieldText(state.record.text), c.text) << c.content;
  }
}

TEST(ClassifiedFrameTest, DecodedAndClassifiedFrameAllocatesNothing) {
  DecodeThreadState state;
  // Shift_JIS kanji in the symbol take the code-page route of the conversion.
  const std::vector<std::uint8_t> frame = FrameOf("\x8A\xBF\x8E\x9A http://example.org/");
  // This first decode takes the one-time allocations, so the counted one below sees a thread that
  // is already running.
  ASSERT_EQ(DecodeFrame(state, frame), 1);
  // Nothing but the decode may stand between the two counts. The result is checked afterwards,
  // because the test macros could allocate themselves.
  const std::size_t before = HeapAllocationCount();
  const std::int32_t value = DecodeFrame(state, frame);
  const std::size_t after = HeapAllocationCount();
  ASSERT_EQ(value, 1);
  EXPECT_EQ(state.record.type, TypeTextUrl);
  EXPECT_EQ(FieldText(state.record.text), u"漢字 http://example.org/");
  EXPECT_EQ(after - before, 0u);
}

}  // namespace
}  // namespace reader
