#include "content/field_operations.h"

#include <gtest/gtest.h>

#include <string>

#include "content/shift_jis_literal.h"

namespace content {
namespace {

using content_test::Sj;

TEST(NormalizeBlanks, WidensIdeographicSpacesAndTrimsWhiteSpace) {
  std::string value = Sj("\t　山田　太郎 \r\n\v\f");
  NormalizeBlanks(value);
  EXPECT_EQ(value, Sj("山田  太郎"));

  std::string blank = " \r\n\t";
  NormalizeBlanks(blank);
  EXPECT_EQ(blank, "");
}

TEST(NormalizeBlanks, IdeographicSpaceBytesInsideOtherCharactersStay) {
  // 0x81 0x81 0x40 is the character 0x8181 followed by '@', not an ideographic space.
  std::string value = "\x81\x81\x40";
  NormalizeBlanks(value);
  EXPECT_EQ(value, "\x81\x81\x40");
}

TEST(SplitAtFirstSpace, SplitsOnceAndNormalizesTheRest) {
  const SplitField split = SplitAtFirstSpace("a b  c ");
  EXPECT_EQ(split.first, "a");
  EXPECT_EQ(split.rest, "b  c");
  const SplitField whole = SplitAtFirstSpace(Sj("山田"));
  EXPECT_EQ(whole.first, Sj("山田"));
  EXPECT_EQ(whole.rest, "");
}

TEST(FilterField, DropsDoubleByteCharactersWholeInEveryMode) {
  struct Case {
    FilterMode mode;
    std::string input;
    std::string expected;
  };
  // "ソ" is 0x83 0x5C and "－" 0x81 0x7C: their trail bytes would pass every filter alone.
  // clang-format off
  const Case cases[] = {
      {FilterKeepSingleByte, Sj("ｱｲ ソ\\x－|\t"), Sj("ｱｲ \\x|\t")},
      {FilterMailAddress, Sj("a b@ｱ.jpソ－"), "ab@.jp"},
      {FilterPhoneDigits, Sj("+81 (3) 1234-5678#*Pp０ソ"), "81312345678#*Pp"},
      {FilterKeepSingleByte, "a\x81", "a"},  // a lone lead byte at the end
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string value = c.input;
    FilterField(value, c.mode);
    EXPECT_EQ(value, c.expected) << "mode " << c.mode;
  }
}

TEST(StripLineBreaks, RemovesLineBreaksButNotTrailBytes) {
  std::string value = Sj("一\r\n二\r\n") + "\x81\x0D" + "x";
  StripLineBreaks(value);
  EXPECT_EQ(value, Sj("一二") + "\x81\x0D" + "x");
}

TEST(StripLineBreaks, KeepsTheCharacterAfterALoneBreak) {
  std::string value = Sj("a\r表\nb");
  StripLineBreaks(value);
  EXPECT_EQ(value, Sj("a表b"));
}

TEST(EscapeField, EscapesTheFourSpecialCharactersButNoTrailByte) {
  std::string value = Sj("a;b:c,d\\e表");
  EscapeField(value);
  EXPECT_EQ(value, Sj("a\\;b\\:c\\,d\\\\e表"));
}

TEST(UnescapeField, UndoesEachEscapeWithoutRescanning) {
  struct Case {
    std::string escaped;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"a\\;b\\:c\\,d\\\\e", "a;b:c,d\\e"},
      {"C\\:\\\\", "C:\\"},
      {"\\\\\\:", "\\:"},  // an escaped backslash before an escaped colon
      {"\\\\\\\\", "\\\\"},
      {"x\\", "x\\"},      // a lone backslash at the end stays
      {Sj("表\\:"), Sj("表:")},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string value = c.escaped;
    UnescapeField(value);
    EXPECT_EQ(value, c.expected) << c.escaped;
  }
}

TEST(FirstCommaToSpace, SkipsEscapedCommasAndNormalizes) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {Sj("山田,太郎"), Sj("山田 太郎")},
      {"a\\,b,c,d", "a\\,b c,d"},
      {"a\\\\,b", "a\\\\ b"},  // the comma after an escaped backslash is a real one
      {",a", "a"},
      {Sj("ソ,a"), Sj("ソ a")},  // 0x5C trail byte escapes nothing
  };
  // clang-format on
  for (const Case& c : cases) {
    std::string value = c.input;
    FirstCommaToSpace(value);
    EXPECT_EQ(value, c.expected) << c.input;
  }
}

}  // namespace
}  // namespace content
