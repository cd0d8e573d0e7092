/*
 * Checks the conversion between UTF-8 and code page 932 in both directions, and what is reported
 * for characters or bytes that cannot be converted.
 */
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

}  // namespace
