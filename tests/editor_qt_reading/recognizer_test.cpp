// Decoded texts into the forms: the order of the structured prefixes, what falls through to the
// text tab, and Shift putting the raw text there.

#include "editor/qt/content_recognizer.h"
#include "reading_fixture.h"

namespace editor_qt {
namespace {

// Hands decoded text straight to a ContentRecognizer, with no image or file involved, and reads
// the outcome from the frame's tabs. Recognize converts the text to Shift_JIS, the form in which
// the recognizer takes it. The recognizer shares the fixture's frame and prompt and looks at
// shiftHeld_ through a callback, so a test can change the flag after construction.
class RecognizerTest : public ReadingTest {
 protected:
  bool Recognize(const QString& text) { return recognizer_.RecognizeContent(ToShiftJis(text)); }

  ContentRecognizer recognizer_{*frame_, prompt_, [this] { return shiftHeld_; }};
};

TEST_F(RecognizerTest, TextsLandInTheFormTheirPrefixesSelect) {
  // The first row shows that MECARD wins even when it stands behind a MATMSG. In the second, the
  // lower-case n is not taken as a name, so the whole text lands in the text tab.
  struct Case {
    QString text;
    int tab;
    editor::FormField field;
    QString value;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {QStringLiteral("MATMSG:TO:x;;MECARD:N:y;;"), editor::kTabNameCard, editor::kFieldName, QStringLiteral("y")},
      {QStringLiteral("MECARD:n:a;;"), editor::kTabText, editor::kFieldTextData, QStringLiteral("MECARD:n:a;;")},
      {QStringLiteral("MEMORY:太郎\r\nNAME1:山田太郎\r\nTEL1:0312345678\r\n"), editor::kTabNameCard, editor::kFieldTel1,
       QStringLiteral("0312345678")},
      {QStringLiteral("MAILTO:a@example.jp\r\nSUBJECT:件名\r\nBODY:本文\r\n"), editor::kTabMail, editor::kFieldMailTo,
       QStringLiteral("a@example.jp")},
      {QStringLiteral("例のページ\r\nhttp://example.jp/"), editor::kTabText, editor::kFieldTextData,
       QStringLiteral("例のページ\r\nhttp://example.jp/")},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Emptying all tabs removes the results of earlier rows, which could satisfy a check or raise
    // the question about unsaved edits.
    for (int tab = 0; tab < editor::kTabCount; ++tab) input().ClearTab(tab);
    // Starts on a tab other than the expected one, so the switch itself is tested.
    input().SetActiveTab(c.tab == editor::kTabText ? editor::kTabMail : editor::kTabText);
    EXPECT_TRUE(Recognize(c.text)) << c.text.toStdString();
    EXPECT_EQ(input().ActiveTab(), c.tab) << c.text.toStdString();
    EXPECT_EQ(Field(c.field), c.value) << c.text.toStdString();
    EXPECT_EQ(parameters().CarrierList()->isEnabled(), c.tab != editor::kTabText) << c.text.toStdString();
  }
  EXPECT_EQ(Messages(), std::vector<std::string>());
}

// Valid UTF-8 reads as UTF-8, before the forms are told apart; anything else as Shift_JIS.
TEST_F(RecognizerTest, UtfEightBytesReadAsUtfEightAndOthersAsShiftJis) {
  struct Case {
    std::string bytes;
    editor::FormField field;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"MECARD:N:\xe5\xb1\xb1\xe7\x94\xb0,\xe5\xa4\xaa\xe9\x83\x8e;;", editor::kFieldName, QStringLiteral("山田 太郎")},
      {ToShiftJis(QStringLiteral("MECARD:N:山田,太郎;;")), editor::kFieldName, QStringLiteral("山田 太郎")},
      // A phone's reading in full-width katakana, shown as the symbol holds it.
      {"MECARD:N:\xe5\xb1\xb1\xe7\x94\xb0;SOUND:\xe3\x83\xa4\xe3\x83\x9e\xe3\x83\x80,"
       "\xe3\x82\xbf\xe3\x83\xad\xe3\x82\xa6;;",
       editor::kFieldSound, QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ")},
      {"\xe3\x81\x93\xe3\x82\x93 \xf0\x9f\x98\x80", editor::kFieldTextData, QStringLiteral("こん 〓")},
      {ToShiftJis(QStringLiteral("ﾃｽﾄ")), editor::kFieldTextData, QStringLiteral("ﾃｽﾄ")},
  };
  for (const Case& c : cases) {
    for (int tab = 0; tab < editor::kTabCount; ++tab) input().ClearTab(tab);
    EXPECT_TRUE(recognizer_.RecognizeContent(c.bytes)) << c.bytes;
    EXPECT_EQ(Field(c.field), c.shown) << c.bytes;
  }
  // Shift held: the raw text, still read as UTF-8.
  shiftHeld_ = true;
  input().ClearTab(editor::kTabText);
  EXPECT_TRUE(recognizer_.RecognizeContent("MEBKM:\xe4\xbe\x8b;;"));
  EXPECT_EQ(Field(editor::kFieldTextData), QStringLiteral("MEBKM:例;;"));
}

TEST_F(RecognizerTest, ShiftHeldPutsTheRawTextIntoTheTextTab) {
  shiftHeld_ = true;
  const QString card = QStringLiteral("MECARD:N:山田,太郎;TEL:0312345678;;");
  EXPECT_TRUE(Recognize(card));
  EXPECT_EQ(input().ActiveTab(), editor::kTabText);
  EXPECT_EQ(Field(editor::kFieldTextData), card);
  // The same kind of text would fill the name card without Shift, so this field must stay blank.
  EXPECT_EQ(Field(editor::kFieldName), QString());
}

}  // namespace
}  // namespace editor_qt
