// The reader's own Shift_JIS table and the charset plug-in files that serve devices without code
// pages 932, 950 and 936, and ConvertText on such a device.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "reader_text/charset_plugin.h"
#include "reader_text/charset_plugin_format.h"
#include "reader_text/shift_jis_builtin.h"
#include "reader_text/text_conversion.h"

namespace reader_text {
namespace {

TEST(ShiftJisBuiltIn, LooksUpPairsAndPassesSingleBytes) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"\x82\xA0", u"\u3042"},            // hiragana a
      {"\xEB\x40", u"\u30FB"},            // undefined in code page 932
      {"\xA1", u"\uFF61"},                // half-width katakana
      {"ab\x82", u"ab"},                  // a lead at the end gives nothing
      {"\x88\x9F", u"\u4E9C"},            // first level-1 kanji
      {"\x87\x40", u"\u2460"},            // NEC extension
      {"\xFA\x40\xFC\x4A", u"\u2170\u9E19"},  // IBM extensions up to the table's end
      {"\xFC\x4B", u"\u30FB"},            // index 9223, past the table (code page 932: U+9ED1)
      {"\xF0\x40", u"\u8966"},            // lead 0xF0 reads the row of 0xE6
      {"\x81\x7F\x81\x7E", u"\u00D7\u00D7"},  // trail 0x7F reads like 0x7E
      {"\x82\x20x\x80\xFD\x41", u"?x\u0080?"},  // trail or lead outside the table: "?", both consumed
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(ConvertShiftJisBuiltIn(c.bytes), c.expected) << c.bytes;
}

std::uint16_t FileEntry(const std::string& path, long index) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  unsigned char entry[2] = {};
  std::fseek(file, 2 * index, SEEK_SET);
  const std::size_t read = std::fread(entry, 1, 2, file);
  std::fclose(file);
  return read == 2 ? static_cast<std::uint16_t>(entry[0] | (entry[1] << 8)) : 0;
}

TEST(CharsetPlugin, FilesBesideTheProgramHoldScrambledEntries) {
  const std::optional<std::string> big5 = PluginPath(kCharsetBig5);
  const std::optional<std::string> gb2312 = PluginPath(kCharsetGb2312);
  ASSERT_TRUE(big5 && gb2312);
  EXPECT_EQ(Big5PluginIndex(0xA4, 0x40), 408);
  EXPECT_EQ(Gb2312PluginIndex(0xB0, 0xA1), 682);
  EXPECT_EQ(FileEntry(*big5, 408) ^ kBig5Scramble.even, 0x4E00);      // 一
  EXPECT_EQ(FileEntry(*gb2312, 682) ^ kGb2312Scramble.even, 0x554A);  // 啊

  std::u16string out;
  EXPECT_TRUE(ConvertWithPlugin("A\xA4\x40\xA4\xA4\xA4\xE5", kCharsetBig5, out));
  EXPECT_EQ(out, u"A一中文");
  EXPECT_TRUE(ConvertWithPlugin("\xB0\xA1\xD6\xD0\xCE\xC4\xA1\xA1z", kCharsetGb2312, out));
  EXPECT_EQ(out, u"啊中文\u3000z");
  EXPECT_TRUE(ConvertWithPlugin("\xA4", kCharsetBig5, out));
  EXPECT_EQ(out, u"") << "a lead at the end gives nothing";
}

TEST(CharsetPlugin, MissingFileConvertsNothing) {
  std::u16string out = u"stale";
  EXPECT_FALSE(ConvertWithPluginFile("\xB0\xA1", kCharsetGb2312, "/nonexistent/Tagsprite.GB2312.PLUGIN", out));
  EXPECT_EQ(out, u"");
  // A pair whose index lies past the end of the file ends the conversion.
  const std::optional<std::string> gb2312 = PluginPath(kCharsetGb2312);
  ASSERT_TRUE(gb2312);
  EXPECT_FALSE(ConvertWithPluginFile("a\xFF\xFF", kCharsetGb2312, *gb2312, out));
  EXPECT_EQ(out, u"a");
}

// A pair past the end of its file (Big5 0xFA 0x40, GB2312 0xFE 0xA1, both left unassigned by the
// code pages too) ends the conversion with the characters before it, by either route.
TEST(CharsetPlugin, AnUnconvertibleCharacterEndsTheText) {
  const struct {
    int charset;
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {kCharsetBig5, "\xA4\x40\xFA\x40\xA4\x41", u"一"},
      {kCharsetGb2312, "\xB0\xA1\xFE\xA1\xB0\xA2", u"啊"},
      {kCharsetUnknown, "ab\xA4\x40\xFA\x40", u"ab一"},  // detected as Big5
  };
  for (const bool systemCodePages : {true, false}) {
    TextConversionContext context;
    context.systemCodePages = systemCodePages;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.charset << (systemCodePages ? " with code pages" : " without"));
      EXPECT_EQ(ConvertText(c.charset, c.bytes, context), c.expected);
      std::array<char16_t, 16> field{};
      const std::size_t length = ConvertText(c.charset, c.bytes, std::span<char16_t>(field), context);
      EXPECT_EQ(std::u16string(field.data(), length), c.expected);
    }
    // Nothing converted before the failed character leaves the text to the UTF-8 reading.
    EXPECT_EQ(ConvertText(kCharsetBig5, "\xFA\x40\xA4\x41", context), DecodeUtf8Lenient("\xFA\x40\xA4\x41"));
  }
}

bool MissingGb2312Plugin(std::string_view bytes, int charset, std::u16string& out) {
  return ConvertWithPluginFile(bytes, charset, "/nonexistent/Tagsprite.GB2312.PLUGIN", out);
}

TEST(CharsetPlugin, DeviceWithoutCodePagesUsesTheFallbacks) {
  TextConversionContext device;
  device.systemCodePages = false;
  EXPECT_EQ(ConvertText(kCharsetShiftJis, "\x82\xA0\x92\x86", device), u"\u3042\u4E2D");
  EXPECT_EQ(ConvertText(kCharsetBig5, "\xA4\xA4\xA4\xE5", device), u"中文");
  EXPECT_EQ(ConvertText(kCharsetGb2312, "\xD6\xD0\xCE\xC4", device), u"中文");

  // Without its file, a GB2312 text comes out as the UTF-8 decoder reads its bytes.
  device.fallbacks.plugin = MissingGb2312Plugin;
  EXPECT_EQ(ConvertText(kCharsetGb2312, "\xD6\xD0\xCE\xC4", device), DecodeUtf8Lenient("\xD6\xD0\xCE\xC4"));
}

}  // namespace
}  // namespace reader_text
