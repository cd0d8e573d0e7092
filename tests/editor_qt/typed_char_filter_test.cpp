/*
 * Checks how typed, pasted and composed text is narrowed to what a field may hold. The first half
 * feeds CP932 bytes straight to TypedCharFilter, once for each filter class. The second half sends
 * key presses, input method commits and pastes to a FilteredEdit and reads back both its text and
 * the InputDropped signals it gives for what it leaves out. Those tests use the application's
 * clipboard, and each sets its contents right before pasting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include <ostream>
#include <string>

#include "editor/qt/filtered_edit.h"
#include "editor/qt/reading_field_input.h"
#include "editor/qt/typed_char_filter.h"
#include "platform/text_codec.h"
#include "typing.h"

namespace editor_qt {
namespace {

// Runs a whole text through one filter, byte by byte. The filter object must live across the loop:
// a double-byte character arrives as two calls, and the trail byte can be judged only by
// remembering the lead byte.
std::string Screen(FilterClass filterClass, const std::string& utf8) {
  TypedCharFilter filter(filterClass);
  std::string accepted;
  const std::string typed = platform::Utf8ToCp932(utf8).text.value();
  for (char byte : typed) {
    // The cast keeps bytes from 0x80 up positive where char is signed.
    if (filter.Accept(static_cast<std::uint8_t>(byte))) accepted += byte;
  }
  return platform::Cp932ToUtf8(accepted).text.value();
}

struct FilterCase {
  FilterClass filterClass;
  const char* typed;
  const char* accepted;
};

// Prints only the class number, so the test output stays free of the backspace and the Japanese
// text in the cases.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << "class " << static_cast<int>(c.filterClass); }

class TypedCharFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(TypedCharFilterTest, PassesOnlyTheClassesCharacters) {
  EXPECT_EQ(Screen(GetParam().filterClass, GetParam().typed), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Classes, TypedCharFilterTest,
                         testing::Values(FilterCase{FilterClass::kEverything, "山田 ｱ@", "山田 ｱ@"},
                                         // Both bytes of a double-byte character go, even when the trail byte is a
                                         // plain letter (0x82 0x60 is "Ａ", trail "`"; 0x83 0x41 is "ア", trail "A").
                                         FilterCase{FilterClass::kSingleByte, "ﾔﾏﾀﾞ taroＡア", "ﾔﾏﾀﾞ taro"},
                                         FilterCase{FilterClass::kAsciiNoSpace, "a b@ｶexample.jpＡ", "ab@example.jp"},
                                         FilterCase{FilterClass::kDialable, "03-1234 (5678)#*Pp１ax\b",
                                                    "0312345678#*Pp\b"}));

// From "090-12ab34 P#*" the hyphen, the two small letters and the space are stopped, which leaves
// 0901234P#*.
TEST(FilteredEdit, TypedKeysPassTheFilterBeforeTheEditSeesThem) {
  FilteredEdit tel(1109, FilterClass::kDialable);
  QTest::keyClicks(&tel, "090-12ab34 P#*");
  EXPECT_EQ(tel.text(), QStringLiteral("0901234P#*"));
  // Editing keys are no characters to filter.
  tel.setCursorPosition(0);
  // Delete at the start takes the leading 0, and Backspace at the end takes the *, so 901234P#
  // remains.
  QTest::keyClick(&tel, Qt::Key_Delete);
  tel.end(false);
  QTest::keyClick(&tel, Qt::Key_Backspace);
  EXPECT_EQ(tel.text(), QStringLiteral("901234P#"));
}

// The same conversion has to hold for three ways in: single key presses, an input method's commit
// and a paste.
TEST(FilteredEdit, ReadingEditTurnsKanaAndFullWidthCharactersHalfWidthHoweverTheyCome) {
  FilteredEdit sound(1108, FilterClass::kSingleByte);
  sound.SetInsertTransform(ReadingFieldInput);
  QSignalSpy dropped(&sound, &FilteredEdit::InputDropped);
  TypeText(&sound, QStringLiteral("ｱあ"));  // kana typed without an input method
  EXPECT_EQ(sound.text(), QStringLiteral("ｱｱ"));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ヤマダ"));
  QApplication::sendEvent(&sound, &commit);
  EXPECT_EQ(sound.text(), QStringLiteral("ｱｱﾔﾏﾀﾞ"));
  sound.clear();
  // Mixes hiragana, an ideographic space, full-width letters, digits and hyphen, and kana that are
  // half-width already and must come through unchanged.
  QApplication::clipboard()->setText(QStringLiteral("やまだ　ＴＡＲＯ１２－ｶﾞ"));
  sound.paste();
  EXPECT_EQ(sound.text(), QStringLiteral("ﾔﾏﾀﾞ TARO12-ｶﾞ"));
  EXPECT_EQ(sound.cursorPosition(), sound.text().size());
  EXPECT_EQ(dropped.count(), 0);

  // What has no half-width form is left out, with a sign.
  sound.clear();
  QApplication::clipboard()->setText(QStringLiteral("山だ"));
  sound.paste();
  // The kanji goes and だ stays, as two characters: the half-width kana and its voicing mark.
  EXPECT_EQ(sound.text(), QStringLiteral("ﾀﾞ"));
  TypeText(&sound, QStringLiteral("川"));
  EXPECT_EQ(sound.text(), QStringLiteral("ﾀﾞ"));
  // One signal for the paste and one for the typed kanji.
  ASSERT_EQ(dropped.count(), 2);
  EXPECT_EQ(dropped.at(0).at(0).toString(), QString::fromUtf8(kCharactersLeftOutMessage));
}

// The edit is far narrower than its text, which shows that the limit comes from SetTypingLimit and
// not from the visible width.
TEST(FilteredEdit, ScrollsToTakeLongTextsAndSignsWhatItLeavesOut) {
  FilteredEdit memo(1113, FilterClass::kEverything);
  memo.resize(60, 24);
  memo.SetTypingLimit(256);
  QSignalSpy dropped(&memo, &FilteredEdit::InputDropped);
  // Far more than the width shows, typed and pasted.
  TypeText(&memo, QString(80, u'w'));
  QApplication::clipboard()->setText(QString(100, u'山'));
  memo.paste();
  // 80 typed and 100 pasted characters make 180, still under the limit of 256.
  EXPECT_EQ(memo.text(), QString(80, u'w') + QString(100, u'山'));
  EXPECT_EQ(dropped.count(), 0);

  // Beyond the limit the paste is cut there, and told.
  QApplication::clipboard()->setText(QString(100, u'x'));
  memo.paste();
  // Of the 100 new characters 76 fit after the 180 already there; the rest is cut and reported
  // once.
  EXPECT_EQ(memo.text().size(), 256);
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped.at(0).at(0).toString(), QString::fromUtf8(kTypingLimitMessage));

  memo.clear();
  // The emoji has no CP932 form. TypeText sends it as one key press although it takes two UTF-16
  // units, so it gives one signal.
  TypeText(&memo, QStringLiteral("a😀b"));
  EXPECT_EQ(memo.text(), QStringLiteral("ab"));
  QApplication::clipboard()->setText(QStringLiteral("c😀d"));
  memo.paste();
  EXPECT_EQ(memo.text(), QStringLiteral("abcd"));
  // The cut paste above, the typed emoji and the pasted one.
  EXPECT_EQ(dropped.count(), 3);
}

}  // namespace
}  // namespace editor_qt
