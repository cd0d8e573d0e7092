#include "reader_text/text_conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/utf16_converter.h"

namespace reader_text {
namespace {

// "中文" in each charset; the GB2312 bytes are also valid Big5, and the Big5 bytes also
// valid Shift_JIS, which is what makes the detection order matter.
const std::string kGb2312 = "\xD6\xD0\xCE\xC4";
const std::string kBig5 = "\xA4\xA4\xA4\xE5";
const std::string kUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
const std::string kShiftJis = "\x92\x86\x95\xB6";
const std::u16string kChinese = u"中文";

constexpr int kAll = kCharsetGb2312 | kCharsetUtf8 | kCharsetBig5 | kCharsetShiftJis;

TEST(TextConversionTest, DetectsTheFirstValidCharsetInOrder) {
  struct Case {
    std::string bytes;
    int candidates;
    int expected;
  };
  // clang-format off
  const Case cases[] = {
      {"ascii only", kAll, kCharsetGb2312},
      {"ascii only", kCharsetShiftJis, kCharsetShiftJis},
      {"", kCharsetUtf8, kCharsetUtf8},
      {kGb2312, kAll, kCharsetGb2312},
      {kGb2312, kAll & ~kCharsetGb2312, kCharsetBig5},
      {kUtf8, kAll, kCharsetUtf8},
      {kBig5, kCharsetUtf8 | kCharsetBig5 | kCharsetShiftJis, kCharsetBig5},
      {kShiftJis, kAll, kCharsetShiftJis},
      {"\xA4\x40", kAll, kCharsetBig5},        // Big5 trail below 0xA1
      {"\x81\x80", kAll, kCharsetShiftJis},    // Shift_JIS trail 0x80
      {"\xB1", kAll, kCharsetShiftJis},        // a half-width katakana byte stands alone
      {"\xA4", kAll & ~kCharsetShiftJis, kCharsetUnknown},  // a lead at the end
      {"\x81", kAll, kCharsetUnknown},
      {"\xFD\xFD", kCharsetShiftJis, kCharsetUnknown},
      {"\xF0\x9F\x98\x80", kCharsetUtf8, kCharsetUtf8},     // four-byte UTF-8, U+1F600
      {"\xF4\x8F\xBF\xBF", kCharsetUtf8, kCharsetUtf8},     // U+10FFFF
      {"\xF0\x8F\xBF\xBF", kCharsetUtf8, kCharsetUnknown},  // a longer form of U+FFFF
      {"\xF4\x90\x80\x80", kCharsetUtf8, kCharsetUnknown},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", kCharsetUtf8, kCharsetUnknown},
      {"\xF0\x9F\x98", kCharsetUtf8, kCharsetUnknown},       // cut off
      {"\xF0\x9F\x98\x80", kAll, kCharsetUtf8},             // before Shift_JIS, which would take it too
      {kUtf8, 0, kCharsetUnknown},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(DetectCharset(c.bytes, c.candidates), c.expected) << c.bytes;
}

TEST(TextConversionTest, DetectionTriesGb2312OnlyUnderLanguage0408) {
  const TextConversionContext taiwan{.languageId = 0x0404, .fallbacks = {}};
  const TextConversionContext mainland{.languageId = 0x0804, .fallbacks = {}};
  const TextConversionContext with0408{.languageId = kLanguageDetectingGb2312, .fallbacks = {}};
  // Under 0x0404 and 0x0804 the GB2312 bytes are taken for Big5.
  const std::u16string asBig5 = ConvertText(kCharsetBig5, kGb2312, taiwan);
  ASSERT_NE(asBig5, kChinese);
  EXPECT_EQ(ConvertText(kCharsetUnknown, kGb2312, taiwan), asBig5);
  EXPECT_EQ(ConvertText(kCharsetUnknown, kGb2312, mainland), asBig5);
  EXPECT_EQ(ConvertText(kCharsetUnknown, kGb2312, with0408), kChinese);
  // UTF-8 comes before Big5 and Shift_JIS either way; Big5 before Shift_JIS.
  EXPECT_EQ(ConvertText(kCharsetUnknown, kUtf8, taiwan), kChinese);
  EXPECT_EQ(ConvertText(kCharsetUnknown, kBig5, taiwan), kChinese);
  EXPECT_EQ(ConvertText(kCharsetUnknown, kShiftJis, taiwan), kChinese);
}

TEST(TextConversionTest, ConvertsByHint) {
  const TextConversionContext context;
  EXPECT_EQ(ConvertText(kCharsetShiftJis, kShiftJis, context), kChinese);
  EXPECT_EQ(ConvertText(kCharsetBig5, kBig5, context), kChinese);
  EXPECT_EQ(ConvertText(kCharsetGb2312, kGb2312, context), kChinese);
  EXPECT_EQ(ConvertText(kCharsetUtf8, "\xC3\xA9", context), u"\u00E9");
  EXPECT_EQ(ConvertText(kCharsetShiftJis, "\xB1", context), u"\uFF71");
}

TEST(TextConversionTest, TheLenientUtf8Reading) {
  EXPECT_EQ(DecodeUtf8Lenient("\xC3\xA9"), u"\u00E9");
  EXPECT_EQ(DecodeUtf8Lenient("a\xE4\xB8\xAD"), u"a中");
  EXPECT_EQ(DecodeUtf8Lenient("ab\xE4\xB8"), u"ab");  // cut off: the conversion ends
  EXPECT_EQ(DecodeUtf8Lenient("a\xC3"), u"a");
  // Bytes that are no lead still take two followers, unchecked.
  EXPECT_EQ(DecodeUtf8Lenient("\x80\x41\x42"),
            std::u16string(1, static_cast<char16_t>((0x41 & 0x3F) << 6 | (0x42 & 0x3F))));
  // Four bytes give a surrogate pair; what no pair can hold, U+FFFD.
  EXPECT_EQ(DecodeUtf8Lenient("\xF0\x9F\x98\x82!"), u"\U0001F602!");
  EXPECT_EQ(DecodeUtf8Lenient("\xF4\x8F\xBF\xBF"), u"\U0010FFFF");
  EXPECT_EQ(DecodeUtf8Lenient("a\xF0\x9F\x98"), u"a");
  EXPECT_EQ(DecodeUtf8Lenient("\xF0\x8F\xBF\xBFz"), u"\uFFFDz");
  EXPECT_EQ(DecodeUtf8Lenient("\xF7\xBF\xBF\xBFz"), u"\uFFFDz");
}

// Emoji as they arrive in symbols: read whole, whatever the hint.
TEST(TextConversionTest, CharactersBeyondU_FFFFBecomeSurrogatePairs) {
  const TextConversionContext context;
  const std::string laughing = "\xF0\x9F\x98\x82 ok \xE4\xB8\xAD\xF0\xA0\x80\x8B";  // 😂 ok 中𠀋
  for (const int hint : {kCharsetUtf8, kCharsetUnknown}) {
    EXPECT_EQ(ConvertText(hint, laughing, context), u"\U0001F602 ok 中\U0002000B") << hint;
  }
}

std::u16string BuiltInTable(std::string_view) { return u"table"; }

bool PluginRead(std::string_view, int charset, std::u16string& out) {
  out = charset == kCharsetBig5 ? u"big5 file" : u"gb2312 file";
  return true;
}

bool PluginMissing(std::string_view, int, std::u16string& out) {
  out.clear();
  return false;
}

bool PluginStopped(std::string_view, int, std::u16string& out) {
  out = u"so far";
  return false;
}

TEST(TextConversionTest, FallsBackWhenTheCodePageCannotConvert) {
  // Byte pairs the charsets' lead and trail rules allow but the code pages leave unassigned.
  const std::string shiftJisHole = "\x85\x40";
  const std::string big5Hole = "\xA3\xC0";
  const std::string gb2312Hole = "\xAA\xA1";
  const TextConversionContext withFallbacks{.fallbacks = {.shiftJis = BuiltInTable, .plugin = PluginRead}};
  EXPECT_EQ(ConvertText(kCharsetShiftJis, shiftJisHole, withFallbacks), u"table");
  EXPECT_EQ(ConvertText(kCharsetBig5, big5Hole, withFallbacks), u"big5 file");
  EXPECT_EQ(ConvertText(kCharsetGb2312, gb2312Hole, withFallbacks), u"gb2312 file");

  // Without the table or with a missing file, the bytes come out as the UTF-8 reading.
  const TextConversionContext without{.fallbacks = {.shiftJis = nullptr, .plugin = nullptr}};
  const TextConversionContext missingFile{.fallbacks = {.plugin = PluginMissing}};
  EXPECT_EQ(ConvertText(kCharsetShiftJis, shiftJisHole, without), DecodeUtf8Lenient(shiftJisHole));
  EXPECT_EQ(ConvertText(kCharsetBig5, big5Hole, missingFile), DecodeUtf8Lenient(big5Hole));
  // A file without an entry for a character ends the text there.
  const TextConversionContext stopped{.fallbacks = {.plugin = PluginStopped}};
  EXPECT_EQ(ConvertText(kCharsetGb2312, gb2312Hole, stopped), u"so far");
}

TEST(TextConversionTest, AnEmptyTextStaysEmpty) {
  const TextConversionContext context;
  for (const int hint : {1, 2, 4, 8, 32, 0}) {
    EXPECT_EQ(ConvertText(hint, "", context), u"") << hint;
  }
}

std::u16string ConvertIntoField(int hint, std::string_view bytes, const TextConversionContext& context,
                                std::size_t capacity = 64) {
  std::array<char16_t, 64> field;
  field.fill(u'#');
  const std::span<char16_t> out = std::span<char16_t>(field).first(capacity);
  const std::size_t length = ConvertText(hint, bytes, out, context);
  EXPECT_EQ(out[length], 0) << "terminated";
  return std::u16string(field.data(), length);
}

// The fixed-field form reads every text as the string form does, with or without converters
// opened beforehand, and stops at the field's capacity minus one.
TEST(TextConversionTest, FixedFieldFormMatchesTheStringForm) {
  platform::ReaderCodePages pages;
  TextConversionContext opened{.fallbacks = {.shiftJis = BuiltInTable, .plugin = PluginRead}};
  opened.codePages = &pages;
  const TextConversionContext unopened{.fallbacks = {.shiftJis = BuiltInTable, .plugin = PluginRead}};
  const struct {
    int hint;
    std::string bytes;
  } cases[] = {
      {kCharsetShiftJis, kShiftJis},  {kCharsetBig5, kBig5},      {kCharsetGb2312, kGb2312},
      {kCharsetUtf8, kUtf8},          {kCharsetUnknown, kBig5},   {kCharsetUnknown, "plain"},
      {kCharsetShiftJis, "\x85\x40"}, {kCharsetBig5, "\xA3\xC0"}, {kCharsetShiftJis, "\xB1"},
      {kCharsetUtf8, "ab\xE4\xB8"},   {kCharsetUnknown, ""},      {kCharsetUtf8, "\xF0\x9F\x98\x82"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertIntoField(c.hint, c.bytes, opened), ConvertText(c.hint, c.bytes, unopened)) << c.hint;
    EXPECT_EQ(ConvertIntoField(c.hint, c.bytes, unopened), ConvertText(c.hint, c.bytes, unopened)) << c.hint;
  }
  EXPECT_EQ(ConvertIntoField(kCharsetShiftJis, kShiftJis + kShiftJis, opened, 3), u"中文");
  EXPECT_EQ(ConvertIntoField(kCharsetUtf8, "abcdef", opened, 4), u"abc");
  // A text the code page cannot read past the field's end still fails as a whole.
  EXPECT_EQ(ConvertIntoField(kCharsetShiftJis, kShiftJis + "\x85\x40", opened, 2), u"t");
  EXPECT_EQ(ConvertIntoField(kCharsetUtf8, "abc", opened, 1), u"");
  // A surrogate pair is never cut in two.
  EXPECT_EQ(ConvertIntoField(kCharsetUtf8, "a\xF0\x9F\x98\x82", opened, 3), u"a");
  EXPECT_EQ(ConvertIntoField(kCharsetUtf8, "a\xF0\x9F\x98\x82", opened, 4), u"a\U0001F602");
}

}  // namespace
}  // namespace reader_text
