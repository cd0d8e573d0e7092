/*
 * Tests the filter for typed characters on its own, byte by byte, and then inside FilteredEdit,
 * where key presses and input-method commits arrive as events. Screen and the case table cover
 * what a filter class lets through. The edit tests add what the class alone does not decide:
 * editing keys, transformed commits and text that is too wide.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <ostream>
#include <string>

#include "editor/qt/filtered_edit.h"
#include "editor/qt/typed_char_filter.h"
#include "platform/text_codec.h"
#include "typing.h"

namespace editor_qt {
namespace {

std::string Screen(FilterClass filterClass, const std::string& utf8) {
  TypedCharFilter filter(filterClass);
  std::string accepted;
  const std::string typed = platform::Utf8ToCp932(utf8).text.value();
  for (char byte : typed) {
    // One filter object sees the whole string, because a trail byte is judged by the lead byte
    // before it. １ is 0x82 0x50, and its trail alone would pass as the dialable letter P.
    if (filter.Accept(static_cast<std::uint8_t>(byte))) accepted += byte;
  }
  return platform::Cp932ToUtf8(accepted).text.value();
}

struct FilterCase {
  FilterClass filterClass;
  const char* typed;
  const char* accepted;
};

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

TEST(FilteredEdit, TypedKeysPassTheFilterBeforeTheEditSeesThem) {
  FilteredEdit tel(1109, FilterClass::kDialable);
  QTest::keyClicks(&tel, "090-12ab34 P#*");
  EXPECT_EQ(tel.text(), QStringLiteral("0901234P#*"));
  // Editing keys are no characters to filter.
  tel.setCursorPosition(0);
  QTest::keyClick(&tel, Qt::Key_Delete);
  // Moves without selecting; with a selection Backspace would delete more than the last character.
  // Delete took the first 0, Backspace takes the *.
  tel.end(false);
  QTest::keyClick(&tel, Qt::Key_Backspace);
  EXPECT_EQ(tel.text(), QStringLiteral("901234P#"));
}

TEST(FilteredEdit, ReadingEditSwallowsFullWidthKeysButTurnsCommittedKanaHalfWidth) {
  FilteredEdit sound(1108, FilterClass::kSingleByte);
  sound.SetCommitTransform([](const QString& committed) {
    return committed == QStringLiteral("ヤマダ") ? QStringLiteral("ﾔﾏﾀﾞ") : committed;
  });
  TypeText(&sound, QStringLiteral("ｱあ"));
  EXPECT_EQ(sound.text(), QStringLiteral("ｱ"));
  QInputMethodEvent commit;
  // Full-width text typed key by key is refused by the single-byte class, but a commit passes
  // through the transform and comes out half-width.
  commit.setCommitString(QStringLiteral("ヤマダ"));
  QApplication::sendEvent(&sound, &commit);
  EXPECT_EQ(sound.text(), QStringLiteral("ｱﾔﾏﾀﾞ"));
}

TEST(FilteredEdit, RefusesCharactersWithoutAShiftJisFormAndTextBeyondItsWidth) {
  FilteredEdit memo(1113, FilterClass::kEverything);
  memo.resize(60, 24);
  // Turns the width into a limit: text that would need scrolling is refused.
  memo.SetScrollsHorizontally(false);
  TypeText(&memo, QStringLiteral("a😀b"));
  EXPECT_EQ(memo.text(), QStringLiteral("ab"));
  TypeText(&memo, QString(80, u'w'));
  EXPECT_LT(memo.text().size(), 40);
  // The edit stops at the last w that fits: the text still fits, one more would not.
  EXPECT_TRUE(memo.Fits(memo.text()));
  EXPECT_FALSE(memo.Fits(memo.text() + u'w'));
}

}  // namespace
}  // namespace editor_qt
