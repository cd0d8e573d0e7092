#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, ConvertsJapaneseBothWays) {
  // Mixes double-byte kanji, the full-width space 81 40, an ASCII space and a half-width katakana
  // that takes one byte, B1.
  const std::string utf8 = "山田　太郎 ｱ";
  const auto sjis = platform::Utf8ToCp932(utf8);
  ASSERT_TRUE(sjis.text);
  EXPECT_EQ(*sjis.text, "\x8E\x52\x93\x63\x81\x40\x91\xBE\x98\x59\x20\xB1");
  const auto back = platform::Cp932ToUtf8(*sjis.text);
  ASSERT_TRUE(back.text);
  EXPECT_EQ(*back.text, utf8);
}

TEST(TextCodec, NamesTheFirstCharacterWithoutAShiftJisForm) {
  // The literal is split before the c, which would otherwise be read as another digit of the hex
  // escape.
  const auto result = platform::Utf8ToCp932(
      "ab\xF0\x9F\x98\x80"
      "c");
  EXPECT_FALSE(result.text);
  EXPECT_EQ(result.error.offset, 2u);
  EXPECT_EQ(result.error.character, "\xF0\x9F\x98\x80");
}

TEST(TextCodec, RejectsALoneLeadByteAndMalformedUtf8) {
  EXPECT_FALSE(platform::Cp932ToUtf8("a\x82").text);
  EXPECT_FALSE(platform::IsValidUtf8("\xC3"));
  EXPECT_FALSE(platform::IsValidUtf8("\x82\xA0"));
  EXPECT_TRUE(platform::IsValidUtf8("caf\xC3\xA9"));
}

// Every text the reader writes out passes here: pairs as four bytes, a surrogate without its
// partner as U+FFFD, so no file, line or argument carries ill-formed UTF-8.
TEST(TextCodec, WritesUtf16AsWellFormedUtf8) {
  const struct {
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {u"caf\u00E9 \u4E2D", "caf\xC3\xA9 \xE4\xB8\xAD"},
      {u"\U0001F602!", "\xF0\x9F\x98\x82!"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {std::u16string{u'a', char16_t{0xD83D}}, "a\xEF\xBF\xBD"},  // high at the end
      {std::u16string{char16_t{0xDE02}, u'b'},
       "\xEF\xBF\xBD"
       "b"},                                                                             // low alone
      {std::u16string{char16_t{0xDE02}, char16_t{0xD83D}}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // in the wrong order
      {std::u16string{char16_t{0xD83D}, char16_t{0xD83D}, char16_t{0xDE02}}, "\xEF\xBF\xBD\xF0\x9F\x98\x82"},
  };
  for (const auto& c : cases) {
    const std::string utf8 = platform::Utf16ToUtf8(c.text);
    EXPECT_EQ(utf8, c.utf8);
    EXPECT_TRUE(platform::IsValidUtf8(utf8));
  }
}

}  // namespace
