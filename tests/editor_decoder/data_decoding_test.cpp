/*
 * Checks how a symbol's data codewords turn into text, using bit streams written by hand instead
 * of an encoder, so that invalid values and broken endings can be tested too. A stream collects
 * fields bit by bit and packs them into codewords; a helper decodes those and hands back the
 * result flag with the text. Two tables run through that helper, one for the modes and the ways a
 * stream may end, one for values out of range. The remaining tests build single streams for the
 * limits of length, count and header.
 */
#include "editor_decoder/data_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbol/version_table.h"

namespace editor_decoder {
namespace {

// A bit stream written field by field, most significant bit first, padded with zero bits to
// `dataCount` codewords.
class Stream {
 public:
  // Appends the low `bits` bits of the value and drops higher ones: Put(5, 4) adds 0, 1, 0, 1.
  // Returning the stream lets fields be chained in reading order.
  Stream& Put(unsigned value, int bits) {
    for (int i = bits - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
    return *this;
  }

  // Bits beyond `dataCount` codewords are cut off without notice, so a stream must fit the version
  // under test. Bit 9 lands in byte 1 under the mask 0x40. Four or more zero bits of padding read
  // as a terminator.
  std::vector<std::uint8_t> Codewords(int dataCount) const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(dataCount), 0);
    for (std::size_t i = 0; i < bits_.size() && i / 8 < bytes.size(); ++i) {
      if (bits_[i]) bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
    }
    return bytes;
  }

 private:
  std::vector<int> bits_;
};

constexpr unsigned kNumeric = 0b0001, kAlphanumeric = 0b0010, kByte = 0b0100, kKanji = 0b1000;
constexpr unsigned kEci = 0b0111, kStructuredAppend = 0b0011;

struct Decoded {
  bool ok;
  std::string text;
};

Decoded Decode(const Stream& stream, int version = 1, int dataCount = 19, bool structuredAppend = false) {
  const std::vector<std::uint8_t> codewords = stream.Codewords(dataCount);
  ResultText text;
  const bool ok = DecodeData(version, dataCount, codewords, structuredAppend, text);
  // Runs on each decode, failed ones included: the text must end in a NUL at its length even when
  // it is empty.
  EXPECT_EQ(text.bytes[static_cast<std::size_t>(text.length)], '\0');
  return {ok, std::string(text.view())};
}

struct Case {
  const char* name;
  Stream stream;
  int version;
  Decoded expected;
};

// Two kinds of ending differ: an indicator that is not allowed fails the symbol and empties the
// text, while a segment too long for the stream keeps what came before. Kanji values undo the
// 13-bit packing: 0xD9F = 0x12 * 0xC0 + 0x1F, and 0x121F + 0x8140 = 0x935F; the second range adds
// 0xC140 instead.
TEST(DecodeData, DecodesEachModeAndTheirEnds) {
  // clang-format off
  const Case cases[] = {
      {"numeric keeps leading zeros", Stream().Put(kNumeric, 4).Put(3, 10).Put(7, 10), 1, {true, "007"}},
      {"numeric 7- and 4-bit tails",
       Stream().Put(kNumeric, 4).Put(5, 10).Put(123, 10).Put(45, 7).Put(kNumeric, 4).Put(1, 10).Put(9, 4), 1,
       {true, "123459"}},
      {"alphanumeric pairs and a single",
       Stream().Put(kAlphanumeric, 4).Put(5, 9).Put(10 * 45 + 12, 11).Put(41 * 45 + 4, 11).Put(2, 6), 1,
       {true, "AC-42"}},
      {"8-bit bytes unchanged, NUL included",
       Stream().Put(kByte, 4).Put(3, 8).Put('a', 8).Put(0, 8).Put(0xE9, 8), 1, {true, std::string("a\0\xE9", 3)}},
      {"kanji from both Shift_JIS ranges", Stream().Put(kKanji, 4).Put(2, 8).Put(0xD9F, 13).Put(0x1AAA, 13), 1,
       {true, "\x93\x5F\xE4\xAA"}},
      {"version 10 reads a 12-bit numeric count", Stream().Put(kNumeric, 4).Put(1, 12).Put(8, 4), 10, {true, "8"}},
      {"version 27 reads a 14-bit numeric count", Stream().Put(kNumeric, 4).Put(1, 14).Put(8, 4), 27, {true, "8"}},
      {"version 10 reads a 16-bit byte count", Stream().Put(kByte, 4).Put(1, 16).Put('z', 8), 10, {true, "z"}},
      {"terminator ends the text", Stream().Put(kByte, 4).Put(1, 8).Put('x', 8).Put(0, 4).Put(kEci, 4), 1,
       {true, "x"}},
      {"terminator only yields no text", Stream().Put(0, 4), 1, {false, ""}},
      {"ECI after a segment fails the symbol", Stream().Put(kNumeric, 4).Put(1, 10).Put(5, 4).Put(kEci, 4), 1,
       {false, ""}},
      {"structured append inside the stream fails",
       Stream().Put(kByte, 4).Put(1, 8).Put('x', 8).Put(kStructuredAppend, 4), 1, {false, ""}},
      {"a segment that does not fit keeps the text before it",
       Stream().Put(kByte, 4).Put(1, 8).Put('x', 8).Put(kByte, 4).Put(200, 8), 1, {true, "x"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Level H gives each version its fewest codewords. Version 1 then has 72 bits, and its longest
    // stream in the table takes 49.
    const Decoded got = Decode(c.stream, c.version, symbol::DataCodewords(c.version, symbol::kLevelH));
    EXPECT_EQ(got.ok, c.expected.ok) << c.name;
    EXPECT_EQ(got.text, c.expected.text) << c.name;
  }
}

// Values no encoder writes must not reach past the character tables or print as wrong digits.
TEST(DecodeData, RejectsValuesOutsideTheirRange) {
  // clang-format off
  const Case cases[] = {
      {"numeric group above 999", Stream().Put(kNumeric, 4).Put(3, 10).Put(1000, 10), 1, {false, ""}},
      {"numeric 7-bit tail above 99", Stream().Put(kNumeric, 4).Put(2, 10).Put(100, 7), 1, {false, ""}},
      {"numeric 4-bit tail above 9", Stream().Put(kNumeric, 4).Put(1, 10).Put(10, 4), 1, {false, ""}},
      {"alphanumeric pair of 2025", Stream().Put(kAlphanumeric, 4).Put(2, 9).Put(2025, 11), 1, {false, ""}},
      {"alphanumeric single of 45", Stream().Put(kAlphanumeric, 4).Put(1, 9).Put(45, 6), 1, {false, ""}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The default of 19 codewords leaves ample room, so a refusal comes from the value and not
    // from the length. Pairs end at 44 * 45 + 44 = 2024; 2025 would index character 45 of a table
    // of 45.
    const Decoded got = Decode(c.stream, c.version);
    EXPECT_EQ(got.ok, c.expected.ok) << c.name;
    EXPECT_EQ(got.text, c.expected.text) << c.name;
  }
}

TEST(DecodeData, CountFieldPastTheStreamEndsDecoding) {
  // Version 1-H holds 9 codewords: 72 bits. The byte segment takes 60 and leaves a mode
  // indicator and 8 bits, short of the 10-bit numeric count.
  Stream stream;
  stream.Put(kByte, 4).Put(6, 8);
  for (char c : std::string("abcdef")) stream.Put(static_cast<unsigned>(c), 8);
  // If the two missing bits were read as zeros, the count would come out as 1020 instead of ending
  // the text.
  stream.Put(kNumeric, 4).Put(0xFF, 8);
  EXPECT_EQ(Decode(stream, 1, 9).text, "abcdef");
}

TEST(DecodeData, StructuredAppendHeaderIsSkipped) {
  Stream stream;
  stream.Put(kStructuredAppend, 4).Put(1, 4).Put(2, 4).Put(0x5A, 8).Put(kByte, 4).Put(2, 8).Put('p', 8).Put('2', 8);
  EXPECT_EQ(Decode(stream, 1, 19, true).text, "p2");
  EXPECT_FALSE(Decode(stream, 1, 19, false).ok);
}

TEST(DecodeData, LargestNumericTextFitsTheBuffer) {
  // Version 40-L: 7089 digits in one segment, the most characters a symbol can hold.
  constexpr int kDigits = 7089;
  Stream stream;
  stream.Put(kNumeric, 4).Put(kDigits, 14);
  // 4 + 14 + 2363 * 10 = 23648 bits fill the 2956 codewords exactly, so there is no terminator and
  // the decoder must accept the plain end of the data.
  for (int i = 0; i < kDigits / 3; ++i) stream.Put(999, 10);
  const Decoded got = Decode(stream, 40, symbol::DataCodewords(40, symbol::kLevelL));
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.text, std::string(kDigits, '9'));
}

TEST(DecodeData, RejectsCountsBeyondTheCodewords) {
  const std::vector<std::uint8_t> codewords = Stream().Put(kByte, 4).Put(1, 8).Put('x', 8).Codewords(19);
  ResultText text;
  EXPECT_FALSE(DecodeData(1, 20, codewords, false, text));
  // 19 codewords would suit version 1, so the version alone causes this refusal.
  EXPECT_FALSE(DecodeData(0, 19, codewords, false, text));
}

}  // namespace
}  // namespace editor_decoder
