/*
 * Checks the data-stream decoder on streams written out bit by bit. Each case lists its fields as
 * value and width, Pack turns them into codewords, and DecodeStream runs the decoder over them and
 * gathers the return value and both texts for comparison. The version passed along decides how
 * wide the count fields are, so a case's widths must match it. A stream that merely ends early
 * still returns 1 with the text so far, while a refused one returns 0.
 */
#include "reader_engine/data_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace reader_engine {
namespace {

// One bit field of a stream. Only the lowest `width` bits of the value are written; higher ones
// are dropped.
struct Field {
  int value;
  int width;
};

// Packs fields most significant bit first into `codewordCount` codewords: zeros pad a short
// stream, a long one is cut.
std::vector<std::uint8_t> Pack(const std::vector<Field>& fields, std::size_t codewordCount) {
  std::vector<std::uint8_t> codewords(codewordCount, 0);
  std::size_t bit = 0;
  for (const Field& field : fields) {
    // `bit` runs on across fields, which therefore need not start at a byte: {1,4}, {3,10}, {5,10}
    // fill 24 bits and become 0x10 0x0C 0x05.
    for (int i = field.width - 1; i >= 0; --i, ++bit) {
      if (bit / 8 < codewordCount && ((field.value >> i) & 1))
        codewords[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
    }
  }
  return codewords;
}

struct Decoded {
  int result;
  std::string text1;
  std::string text2;  // up to its terminator, or the data header's bytes
};

Decoded DecodeStream(const std::vector<std::uint8_t>& codewords, int version,
                     StreamModes modes = StreamModes::kDesigned) {
  std::array<char, kEngineTextSize> text1{};
  std::array<char, kEngineTextSize> text2{};
  // The filler shows whether the decoder terminates its texts: an expected "" fails if the first
  // byte is still '#'.
  text1.fill('#');
  text2.fill('#');
  BitReader reader;
  SetUpBitReader(reader, codewords);
  // The braces matter: their initialisers are evaluated from left to right, so the decoder has run
  // before the two buffers are copied into strings.
  Decoded d{DecodeDataStream(reader, version, EngineText(text1), EngineText(text2), modes), text1.data(), text2.data()};
  // A data header holds raw bytes, possibly NUL, so the copy above may stop too soon. Byte 3 gives
  // the number of count digits that follow: "D:", value, 2, 2, 1 is 4 + 2 = 6 bytes long.
  if (d.text2.starts_with("D:")) d.text2.assign(text2.data(), 4 + static_cast<std::size_t>(text2[3]));
  return d;
}

struct StreamCase {
  const char* name;
  std::vector<Field> fields;
  int result;
  std::string text1;
  std::string text2;
};

// Alphanumeric pairs are first x 45 + second, so 10 x 45 + 12 is "AC" and 45 x 45 = 2025 is the
// first value without a pair. Kanji 3487 is 18 x 192 + 31, or 0x121F, and adding 0x8140 gives
// 0x935F; 6826 gives 0x236A and takes 0xC140 instead, for 0xE4AA. The s suffix keeps a NUL inside
// an expected text, where a plain literal would end.
const std::vector<StreamCase>& Cases() {
  using namespace std::string_literals;
  // clang-format off
  static const std::vector<StreamCase> cases = {
      {"numeric group of 5 is padded", {{1, 4}, {3, 10}, {5, 10}}, 1, "005", ""},
      {"numeric group above 999 keeps four digits", {{1, 4}, {3, 10}, {1000, 10}}, 1, "1000", ""},
      {"numeric two-digit rest", {{1, 4}, {5, 10}, {123, 10}, {4, 7}}, 1, "12304", ""},
      {"numeric one-digit rest", {{1, 4}, {4, 10}, {123, 10}, {4, 4}}, 1, "1234", ""},
      {"alphanumeric pair and single", {{2, 4}, {3, 9}, {10 * 45 + 12, 11}, {41, 6}}, 1, "AC-", ""},
      {"alphanumeric pair of 2025 is refused", {{2, 4}, {2, 9}, {2025, 11}}, 0, "", ""},
      {"alphanumeric single of 45 is refused", {{2, 4}, {1, 9}, {45, 6}}, 0, "", ""},
      {"alphanumeric largest values", {{2, 4}, {3, 9}, {2024, 11}, {44, 6}}, 1, ":::", ""},
      {"bytes", {{4, 4}, {2, 8}, {'h', 8}, {'i', 8}}, 1, "hi", ""},
      {"kanji in both ranges", {{8, 4}, {2, 8}, {3487, 13}, {6826, 13}}, 1, "\x93\x5F\xE4\xAA", ""},
      {"count 0 ends the stream", {{4, 4}, {1, 8}, {'h', 8}, {4, 4}, {0, 8}, {4, 4}, {1, 8}, {'x', 8}}, 1, "h", ""},
      {"unknown mode ends the stream", {{4, 4}, {1, 8}, {'h', 8}, {7, 4}, {4, 4}, {1, 8}, {'x', 8}}, 1, "h", ""},
      {"structured append header",
       {{3, 4}, {1, 4}, {2, 4}, {0x5A, 8}, {4, 4}, {2, 8}, {'a', 8}, {'b', 8}},
       1, "ab", "90:3:1:2:2"},
      {"structured append after data ends the stream",
       {{4, 4}, {2, 8}, {'a', 8}, {'b', 8}, {3, 4}, {1, 4}, {2, 4}, {0x5A, 8}, {4, 4}, {1, 8}, {'c', 8}},
       1, "ab", ""},
      {"structured append with last before position is refused", {{3, 4}, {2, 4}, {1, 4}, {0, 8}}, 0, "", ""},
      {"data header counts segments", {{15, 4}, {0x41, 8}, {4, 4}, {1, 8}, {'a', 8}, {1, 4}, {1, 10}, {7, 4}},
       1, "a7", "D:A\x01\x02"s},
      {"data header without segments has no digits", {{15, 4}, {0x41, 8}}, 1, "", "D:A\x00"s},
      {"data header replaces structured append",
       {{3, 4}, {0, 4}, {1, 4}, {9, 8}, {15, 4}, {0x42, 8}, {4, 4}, {1, 8}, {'z', 8}},
       1, "z", "D:B\x01\x01"s},
  };
  // clang-format on
  return cases;
}

TEST(DataStreamTest, DecodesTheCaseTable) {
  for (const StreamCase& c : Cases()) {
    // The zeros that pad the stream to 26 codewords read as mode 0, which ends it after the last
    // field listed.
    const Decoded d = DecodeStream(Pack(c.fields, 26), 1);
    EXPECT_EQ(d.result, c.result) << c.name;
    EXPECT_EQ(d.text1, c.text1) << c.name;
    EXPECT_EQ(d.text2, c.text2) << c.name;
  }
}

// The modes the further attempts also read; the design's set ends the stream at each of them.
TEST(DataStreamTest, FurtherModesAreReadOnlyWhenAsked) {
  // Each stream is paired with what both mode sets make of it. In the first case the characters
  // are "A%B%%", and the doubled % is split between a pair and the single after it, so it must be
  // recognised across groups. In the ECI cases a designator of the wrong length would shift all
  // later fields: 26 fills one byte, while 0x81 announces a second.
  struct ModeCase {
    const char* name;
    std::vector<Field> fields;
    Decoded designed;
    Decoded further;
  };
  // 'A' is 10, 'B' 11, '%' 38 in the alphanumeric set.
  // clang-format off
  const ModeCase cases[] = {
      {"FNC1 first: % separates fields, %% is a %",
       {{5, 4}, {2, 4}, {5, 9}, {10 * 45 + 38, 11}, {11 * 45 + 38, 11}, {38, 6}},
       {1, "", ""}, {1, "A\x1D" "B%", ""}},
      {"FNC1 first: a last % separates too", {{5, 4}, {2, 4}, {2, 9}, {10 * 45 + 38, 11}},
       {1, "", ""}, {1, "A\x1D", ""}},
      {"FNC1 second: the application indicator is not shown",
       {{9, 4}, {37, 8}, {4, 4}, {2, 8}, {'h', 8}, {'i', 8}}, {1, "", ""}, {1, "hi", ""}},
      {"without FNC1 a % stays", {{2, 4}, {2, 9}, {10 * 45 + 38, 11}}, {1, "A%", ""}, {1, "A%", ""}},
      {"ECI of one byte is read past", {{7, 4}, {26, 8}, {4, 4}, {2, 8}, {0xC3, 8}, {0xA9, 8}},
       {1, "", ""}, {1, "\xC3\xA9", ""}},
      {"ECI of two bytes", {{4, 4}, {1, 8}, {'a', 8}, {7, 4}, {0x81, 8}, {0x23, 8}, {4, 4}, {1, 8}, {'x', 8}},
       {1, "a", ""}, {1, "ax", ""}},
      {"ECI designator 111xxxxx is refused", {{7, 4}, {0xE0, 8}, {4, 4}, {1, 8}, {'x', 8}},
       {1, "", ""}, {0, "", ""}},
      {"mode 6 still ends the stream", {{4, 4}, {1, 8}, {'h', 8}, {6, 4}, {4, 4}, {1, 8}, {'x', 8}},
       {1, "h", ""}, {1, "h", ""}},
  };
  // clang-format on
  for (const ModeCase& c : cases) {
    for (const StreamModes modes : {StreamModes::kDesigned, StreamModes::kAlsoFnc1AndEci}) {
      const Decoded d = DecodeStream(Pack(c.fields, 26), 1, modes);
      const Decoded& expected = modes == StreamModes::kDesigned ? c.designed : c.further;
      const char* set = modes == StreamModes::kDesigned ? " (designed)" : " (further)";
      EXPECT_EQ(d.result, expected.result) << c.name << set;
      EXPECT_EQ(d.text1, expected.text1) << c.name << set;
    }
  }
}

TEST(DataStreamTest, DataHeaderWritesTheSegmentCountInBase128) {
  std::vector<Field> fields = {{15, 4}, {0, 8}};
  // Each segment takes 4 + 10 + 4 = 18 bits, so 130 of them and the 12-bit header need 2352 bits,
  // or 294 of the 300 codewords.
  for (int i = 0; i < 130; ++i) fields.insert(fields.end(), {{1, 4}, {1, 10}, {i % 10, 4}});
  const Decoded d = DecodeStream(Pack(fields, 300), 1);
  ASSERT_EQ(d.result, 1);
  EXPECT_EQ(d.text2, std::string("D:\x00\x02\x02\x01", 6));  // value 0, two digits: 130 = 2 + 1 x 128
}

TEST(DataStreamTest, CountWidthsFollowTheVersion) {
  // Version 10 and up: 16-bit byte counts, 12-bit numeric counts.
  const Decoded bytes = DecodeStream(Pack({{4, 4}, {2, 16}, {'o', 8}, {'k', 8}}, 26), 10);
  EXPECT_EQ(bytes.text1, "ok");
  // Versions 26 and 27 lie on either side of the step from 12-bit to 14-bit numeric counts.
  const Decoded digits = DecodeStream(Pack({{1, 4}, {3, 12}, {42, 10}}, 26), 26);
  EXPECT_EQ(digits.text1, "042");
  const Decoded wide = DecodeStream(Pack({{1, 4}, {3, 14}, {42, 10}}, 26), 27);
  EXPECT_EQ(wide.text1, "042");
}

TEST(DataStreamTest, AReadPastTheCodewordsFailsAndLeavesNoText) {
  // Five bytes announced, two codewords of them present.
  const Decoded d = DecodeStream(Pack({{4, 4}, {5, 8}, {'a', 8}, {'b', 8}}, 3), 1);
  // Three codewords are 24 bits and the mode and count take 12, so 'a' is complete and 'b' is cut
  // after four bits. The 'a' already read must not remain in the text.
  EXPECT_EQ(d.result, 0);
  EXPECT_EQ(d.text1, "");
}

TEST(DataStreamTest, TextStopsAtItsBufferAndStaysTerminated) {
  const std::size_t count = kEngineTextSize + 40;
  std::vector<Field> fields = {{4, 4}, {static_cast<int>(count), 16}};
  for (std::size_t i = 0; i < count; ++i) fields.push_back({'z', 8});
  // The codewords hold the whole announced text, with the 20 bits of mode and count to spare, so
  // it is the buffer that cuts it. That counts as success, and the last byte goes to the
  // terminator.
  const Decoded d = DecodeStream(Pack(fields, count + 16), 10);
  EXPECT_EQ(d.result, 1);
  EXPECT_EQ(d.text1, std::string(kEngineTextSize - 1, 'z'));
}

}  // namespace
}  // namespace reader_engine
