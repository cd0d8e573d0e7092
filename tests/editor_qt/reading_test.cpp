/*
 * Checks the path from a name to its half-width reading in two layers, with literals in UTF-8 and
 * the tested functions working on Shift_JIS bytes. ComputeReading takes a whole name, kanji
 * included, while MapReadingCharacters maps just the characters found in the reading table. Sjis
 * and Utf8 convert on the way in and out, so a mismatch prints as readable text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "editor/qt/compute_reading.h"
#include "editor/reading_table.h"
#include "platform/text_codec.h"

namespace editor_qt {
namespace {

std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8).text.value(); }
std::string Utf8(const std::string& sjis) { return platform::Cp932ToUtf8(sjis).text.value(); }

struct ReadingCase {
  const char* name;
  const char* reading;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class ComputeReadingTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(ComputeReadingTest, GivesTheHalfWidthReading) {
  EXPECT_EQ(Utf8(ComputeReading(Sjis(GetParam().name))), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ComputeReadingTest,
    testing::Values(ReadingCase{"山田太郎", "ﾔﾏﾀﾞﾀﾛｳ"},
                    ReadingCase{"鈴木　一郎", "ｽｽﾞｷ ｲﾁﾛｳ"},  // the ideographic space becomes a space
                    ReadingCase{"カタカナ", "ｶﾀｶﾅ"},         // katakana read as hiragana first
                    ReadingCase{"ぱぴぷぺぽ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"}, ReadingCase{"Ｊｏｈｎ　Ｓｍｉｔｈ１２", "John Smith12"},
                    ReadingCase{"ﾔﾏﾀﾞ Taro", "ﾔﾏﾀﾞ Taro"},  // single bytes are copied
                    ReadingCase{"", ""}));

TEST(ReadingTable, MapsEveryEntryAndDropsWhatIsNotInIt) {
  // The count keeps the loop from passing on an empty or shortened table.
  ASSERT_EQ(editor::ReadingTable().size(), 187u);
  for (const editor::ReadingEntry& entry : editor::ReadingTable()) {
    EXPECT_EQ(Utf8(MapReadingCharacters(Sjis(std::string(entry.fullWidth)))), entry.halfWidth) << entry.fullWidth;
  }
  // カ is dropped because the table has no entry for it; ComputeReading turns katakana into
  // hiragana beforehand.
  EXPECT_EQ(Utf8(MapReadingCharacters(Sjis("漢カ①あ"))), "ｱ");
}

TEST(ReadingTable, SymbolsBecomeTheirAsciiOrHalfWidthForms) {
  EXPECT_EQ(Utf8(MapReadingCharacters(Sjis("！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［］＾＿｛｜｝～"))),
            "!#$%&()*+,-./:;<=>?@[]^_{|}~");
  // Several quote marks share one ASCII form, and the yen sign becomes a backslash.
  EXPECT_EQ(Utf8(MapReadingCharacters(Sjis("“”゛‘’゜￥"))), "\"\"\"'''\\");
  EXPECT_EQ(Utf8(MapReadingCharacters(Sjis("。「」、・ー"))), "｡｢｣､･ｰ");
  EXPECT_EQ(Utf8(MapReadingCharacters(Sjis("ぁっゃゎゐゑをん"))), "ｧｯｬﾜｲｴｦﾝ");
}

// 0x82 opens a two-byte character; with nothing after it, the mapping must stop and not read past
// the end.
TEST(ReadingTable, ALeadByteWithoutItsTrailByteEndsTheReading) { EXPECT_EQ(MapReadingCharacters("ab\x82"), "ab"); }

}  // namespace
}  // namespace editor_qt
