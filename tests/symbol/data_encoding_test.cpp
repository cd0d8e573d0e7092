// Segmentation, the bit stream, version selection and the terminator and pad codewords.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "symbol/bit_stream.h"
#include "symbol/character_classes.h"
#include "symbol/segmentation.h"
#include "symbol/stream_segments.h"
#include "symbol/symbol_encoder.h"

namespace symbol {
namespace {

using symbol_test::ReadSegments;
using symbol_test::Segment;
using symbol_test::SegmentDataBits;

constexpr DataMode N = kModeNumeric;
constexpr DataMode A = kModeAlphanumeric;
constexpr DataMode B = kModeByte;
constexpr DataMode K = kModeKanji;

// The group is part of the case because both the count widths and the run lengths that trigger a
// mode change depend on it.
struct SegmentationCase {
  const char* name;
  std::string text;
  VersionGroup group;
  std::vector<Segment> segments;
};

class Segmentation : public testing::TestWithParam<SegmentationCase> {};

// The stream's segments, and its length equal to the sum of header and data widths.
TEST_P(Segmentation, SplitsIntoTheExpectedSegments) {
  const SegmentationCase& c = GetParam();
  CSymbolEncoder encoder;
  ASSERT_TRUE(encoder.EncodeSegments(c.text, c.group));
  EXPECT_EQ(ReadSegments(encoder.dataCodewords(), encoder.dataBitCount(), c.group), c.segments);
  // Each segment costs a 4-bit mode, a count and its data: ten digits in versions 1 to 9 take 4 +
  // 10 + 34 = 48 bits. EncodeSegments adds no terminator, so the sum must match exactly.
  int bits = 0;
  for (const Segment& s : c.segments)
    bits += 4 + CountIndicatorWidth(s.mode, c.group) + SegmentDataBits(s.mode, s.count);
  EXPECT_EQ(encoder.dataBitCount(), bits);
}

const std::string kKanji = "\x8A\xBF\x8E\x9A";  // two kanji

// Several cases sit on either side of a switching length. At the start, 6 digits before a letter
// join its alphanumeric segment but 7 stand alone; later in the text, 13 digits end an
// alphanumeric segment and 12 do not. Six digits interrupt byte mode in versions 1 to 9 but not in
// 10 to 26, where longer count fields make a switch dearer. Bytes that form no kanji pair fall to
// byte mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, Segmentation,
    testing::Values(
        SegmentationCase{"TenDigits", "0123456789", kGroupVersions1To9, {{N, 10}}},
        SegmentationCase{"LettersThenShortDigitRun", "ABC123", kGroupVersions1To9, {{A, 6}}},
        SegmentationCase{"LowerCase", "abc", kGroupVersions1To9, {{B, 3}}},
        SegmentationCase{"ByteKeepsFiveDigits", "ab12345cd", kGroupVersions1To9, {{B, 9}}},
        SegmentationCase{"SixDigitsEndAByteSegment", "ab123456cd", kGroupVersions1To9, {{B, 2}, {N, 6}, {B, 2}}},
        SegmentationCase{"SixDigitsStayInByteInGroup1", "ab123456cd", kGroupVersions10To26, {{B, 10}}},
        SegmentationCase{"ThirteenDigitsEndAlphanumeric", "ABCDEF0123456789012", kGroupVersions1To9, {{A, 6}, {N, 13}}},
        SegmentationCase{"TwelveDigitsStayAlphanumeric", "ABCDEF012345678901", kGroupVersions1To9, {{A, 18}}},
        SegmentationCase{"LetterWithinT2MakesAlphanumeric", "123456A", kGroupVersions1To9, {{A, 7}}},
        SegmentationCase{"LetterBeyondT2", "1234567A", kGroupVersions1To9, {{N, 7}, {A, 1}}},
        SegmentationCase{"NonAlphanumericWithinT1MakesByte", "123a", kGroupVersions1To9, {{B, 4}}},
        SegmentationCase{"NonAlphanumericWithinT3MakesByte", "ABCDEa", kGroupVersions1To9, {{B, 6}}},
        SegmentationCase{"NonAlphanumericBeyondT3", "ABCDEFa", kGroupVersions1To9, {{A, 6}, {B, 1}}},
        SegmentationCase{"TwoKanji", kKanji, kGroupVersions1To9, {{K, 2}}},
        SegmentationCase{"KanjiBetweenBytes", "a" + kKanji + "b", kGroupVersions1To9, {{B, 1}, {K, 2}, {B, 1}}},
        SegmentationCase{"HalfWidthKatakanaAreBytes", "\xB1\xB2\xB3", kGroupVersions1To9, {{B, 3}}},
        SegmentationCase{"LoneLeadByteAtTheEnd", "ab\x81", kGroupVersions1To9, {{B, 3}}},
        SegmentationCase{"LeadByteBeforeALowTrail", "\x81\x30", kGroupVersions1To9, {{B, 2}}},
        SegmentationCase{
            "PairBounds", "\x9F\xFC\x9F\xFD\xEB\xBF\xEB\xC0", kGroupVersions1To9, {{K, 1}, {B, 2}, {K, 1}, {B, 2}}},
        SegmentationCase{"Empty", "", kGroupVersions1To9, {}}),
    [](const testing::TestParamInfo<SegmentationCase>& param) { return std::string(param.param.name); });

std::string Bits(std::span<const std::uint8_t> bytes, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += GetBits(bytes, i, 1) == 1 ? '1' : '0';
  return out;
}

TEST(BitStream, NumericAndKanjiValues) {
  CSymbolEncoder encoder;
  // Digits go in threes of 10 bits: 012 is 12, then 345 and 678, and the 9 left over takes 4 bits.
  ASSERT_TRUE(encoder.EncodeSegments("0123456789", kGroupVersions1To9));
  EXPECT_EQ(Bits(encoder.dataCodewords(), encoder.dataBitCount()),
            "0001"
            "0000001010"
            "0000001100"
            "0101011001"
            "1010100110"
            "1001");
  // The count is 2 characters, not 4 bytes. Each pair becomes 13 bits: 0x935F less 0x8140 is
  // 0x121F, and 0x12 * 0xC0 + 0x1F gives 3487. The second range subtracts 0xC140 instead, so
  // 0xE4AA gives 0x236A and then 6826.
  ASSERT_TRUE(encoder.EncodeSegments("\x93\x5F\xE4\xAA", kGroupVersions1To9));
  EXPECT_EQ(Bits(encoder.dataCodewords(), encoder.dataBitCount()),
            "1000"
            "00000010"
            "0110110011111"
            "1101010101010");
  ASSERT_TRUE(encoder.EncodeSegments("AC-42", kGroupVersions27To40));
  // 10*45+12, 41*45+4, 2; count width 13 in group 2.
  EXPECT_EQ(Bits(encoder.dataCodewords(), encoder.dataBitCount()),
            "0010"
            "0000000000101"
            "00111001110"
            "11100111001"
            "000010");
}

// PutBits returns the next free position, or -1 when a write would pass the budget. Passing -1
// back in gives -1 again, so a chain of writes can be checked once at its end.
TEST(BitStream, PutBitsOverflowsAtTheBudgetAndStaysOverflowed) {
  CSymbolEncoder encoder;
  EXPECT_EQ(encoder.PutBits(0, 0x5, 3), 3);
  EXPECT_EQ(encoder.PutBits(kDataBitBudget - 8, 0xFF, 8), kDataBitBudget);
  EXPECT_EQ(encoder.PutBits(kDataBitBudget - 7, 0xFF, 8), -1);
  EXPECT_EQ(encoder.PutBits(-1, 0, 4), -1);
  // The value 101 lands in the top three bits of the first byte: 1010 0000.
  EXPECT_EQ(encoder.dataCodewords()[0], 0xA0);
  EXPECT_EQ(encoder.dataCodewords().back(), 0xFF);
}

// The widths 3, 16 and 13 add up to 32 bits, so they fill the four bytes exactly and the later
// values straddle byte boundaries.
TEST(BitStream, GetBitsReadsWhatPutBitsWroteWithinTheBuffer) {
  std::array<std::uint8_t, 4> buffer{};
  int position = 0;
  for (const auto& [value, width] : {std::pair{0x5, 3}, {0xABCD, 16}, {0x1FFF, 13}}) {
    const int start = position;
    position = PutBits(buffer, position, static_cast<std::uint16_t>(value), width);
    EXPECT_EQ(GetBits(buffer, start, width), value) << start;
  }
  EXPECT_EQ(GetBits(buffer, 0, 0), 0);
  EXPECT_EQ(GetBits(buffer, 31, 1), 1);
  EXPECT_EQ(GetBits(buffer, 31, 2), kBitStreamOverflow);
  EXPECT_EQ(GetBits(buffer, -1, 4), kBitStreamOverflow);
  // Seventeen bits would fit in this buffer, so it is the width itself that is refused.
  EXPECT_EQ(GetBits(buffer, 0, 17), kBitStreamOverflow);
}

TEST(BitStream, StreamBeyondTheBudgetFails) {
  CSymbolEncoder encoder;
  EXPECT_TRUE(encoder.EncodeSegments(std::string(2953, 'a'), kGroupVersions27To40));  // 20 + 23624 bits
  // One more byte makes 23652 bits, over the budget. The count becomes -1, so the length of the
  // earlier stream does not linger in the reused encoder.
  EXPECT_FALSE(encoder.EncodeSegments(std::string(2954, 'a'), kGroupVersions27To40));
  EXPECT_EQ(encoder.dataBitCount(), -1);
}

// Lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xEB, with trail bytes from 0x40. The ranges
// end at 0x9FFC and 0xEBBF, while under a lower lead byte such as 0x81 even the trail 0xFF is
// accepted.
TEST(CharacterClasses, KanjiPairBounds) {
  EXPECT_TRUE(IsKanjiPair(0x81, 0x40));
  EXPECT_TRUE(IsKanjiPair(0x81, 0xFF));
  EXPECT_FALSE(IsKanjiPair(0x81, 0x3F));
  EXPECT_FALSE(IsKanjiPair(0x80, 0x40));
  EXPECT_FALSE(IsKanjiPair(0xA0, 0x40));
  EXPECT_FALSE(IsKanjiPair(0xDF, 0x40));
  EXPECT_TRUE(IsKanjiPair(0xE0, 0x40));
  EXPECT_FALSE(IsKanjiPair(0xEC, 0x40));
  EXPECT_TRUE(IsKanjiPair(0x9F, 0xFC));
  EXPECT_FALSE(IsKanjiPair(0x9F, 0xFD));
  EXPECT_TRUE(IsKanjiPair(0xEB, 0xBF));
  EXPECT_FALSE(IsKanjiPair(0xEB, 0xC0));
}

// Runs are measured in bytes: two kanji count 4, and the unpaired lead byte after them is left
// out. Space and colon are alphanumeric here. CountRunUpTo stops at its limit although the digits
// go on.
TEST(CountRun, MeasuresToTheEndOfTheRun) {
  EXPECT_EQ(CountRun("12345ab", kRunDigits), 5);
  EXPECT_EQ(CountRun("AB 12:x", kRunAlphanumeric), 6);
  EXPECT_EQ(CountRun("\x8A\xBF\x8E\x9A\x8A", kRunKanji), 4);
  EXPECT_EQ(CountRun("a1", kRunDigits), 0);
  EXPECT_EQ(CountRunUpTo("123456789", kRunDigits, 6), 6);
}

// A requested version of 0 leaves the choice to the encoder, autoExtent lets it go above a
// requested version that is too small, and an expected 0 means that encoding fails.
struct SelectionCase {
  EcLevel level;
  int requested;
  bool autoExtent;
  std::string text;
  int expected;
};

class VersionSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(VersionSelection, ChoosesTheVersion) {
  const SelectionCase& c = GetParam();
  CSymbolEncoder encoder;
  EXPECT_EQ(encoder.Encode(c.level, c.requested, c.autoExtent, c.text), c.expected);
  EXPECT_EQ(encoder.version(), c.expected);
  EXPECT_EQ(encoder.size(), c.expected ? SymbolSize(c.expected) : 0);
}

// 110 bytes need 113 data codewords: more than version 6-M holds (108), within 7-M (124).
const std::string kNeedsSeven(110, 'x');

// From a requested 5 the same 110 bytes go to 7 with autoExtent and fail without it. A larger
// requested version is kept, so empty text at 30 stays at 30. At level L 2953 bytes are the last
// length that fits version 40, at level M 2331. Levels and versions out of range fail instead of
// being clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionSelection,
    testing::Values(SelectionCase{kLevelM, 0, true, kNeedsSeven, 7}, SelectionCase{kLevelM, 5, true, kNeedsSeven, 7},
                    SelectionCase{kLevelM, 5, false, kNeedsSeven, 0}, SelectionCase{kLevelM, 7, false, kNeedsSeven, 7},
                    SelectionCase{kLevelM, 0, true, std::string(40, 'x'), 3},
                    SelectionCase{kLevelM, 12, false, std::string(40, 'x'), 12}, SelectionCase{kLevelM, 0, true, "", 1},
                    SelectionCase{kLevelH, 30, true, "", 30},
                    SelectionCase{kLevelL, 0, true, std::string(2953, 'a'), 40},
                    SelectionCase{kLevelL, 0, true, std::string(2954, 'a'), 0},
                    SelectionCase{kLevelM, 0, true, std::string(2331, 'a'), 40},
                    SelectionCase{kLevelM, 0, true, std::string(2332, 'a'), 0},
                    SelectionCase{static_cast<EcLevel>(4), 0, true, "abc", 0},  // no such level
                    SelectionCase{kLevelM, 41, true, "abc", 0}, SelectionCase{kLevelM, -1, true, "abc", 0}));

TEST(VersionSelection, CountWidthsFollowTheVersionUsed) {
  CSymbolEncoder encoder;
  ASSERT_EQ(encoder.Encode(kLevelM, 12, false, "hello"), 12);
  // Version 12 gives the byte count 16 bits, hence 4 + 16 + 40; this length leaves out the
  // terminator.
  EXPECT_EQ(ReadSegments(encoder.dataCodewords(), 4 + 16 + 40, kGroupVersions10To26), (std::vector<Segment>{{B, 5}}));
  // Versions 1 to 9 fail by a wide margin; group 1's widths then hold the text at version 10.
  ASSERT_EQ(encoder.Encode(kLevelL, 0, true, std::string(271, 'a')), 10);
  // The stream takes 4 + 16 + 2168 = 2188 of the 2192 bits in version 10-L. A count of 271 does
  // not fit in 8 bits, so it reads back only if the wider field was written.
  EXPECT_EQ(ReadSegments(encoder.dataCodewords(), encoder.dataBitCount(), kGroupVersions10To26),
            (std::vector<Segment>{{B, 271}}));
}

TEST(VersionSelection, TheContentEndsAtItsFirstNul) {
  CSymbolEncoder withNul;
  CSymbolEncoder without;
  // The explicit length 7 keeps the NUL and the letters after it in the view.
  ASSERT_EQ(withNul.Encode(kLevelQ, 0, true, std::string_view("abc\0def", 7)), 1);
  ASSERT_EQ(without.Encode(kLevelQ, 0, true, "abc"), 1);
  EXPECT_EQ(withNul.modules().cells, without.modules().cells);
}

struct TerminatorCase {
  const char* name;
  EcLevel level;
  std::string text;
  int streamBits;  // before the terminator
  int version;
};

class Terminator : public testing::TestWithParam<TerminatorCase> {};

TEST_P(Terminator, TakesTheFreeBitsUpToFourThenPads) {
  const TerminatorCase& c = GetParam();
  CSymbolEncoder encoder;
  ASSERT_EQ(encoder.Encode(c.level, 0, true, c.text), c.version);
  const int dataCount = DataCodewords(c.version, c.level);
  const int terminator = std::min(8 * dataCount - c.streamBits, 4);
  EXPECT_EQ(encoder.dataBitCount(), c.streamBits + terminator);
  EXPECT_EQ(GetBits(encoder.dataCodewords(), c.streamBits, terminator), 0);
  // Rounds up to the first whole codeword after the terminator: HELLO ends at bit 41 + 4 = 45, and
  // (45 + 7) / 8 is 6, so codeword 5 still belongs to the stream and pads start at 6.
  const int padFrom = (c.streamBits + terminator + 7) / 8;
  for (int i = padFrom; i < dataCount; ++i) {
    EXPECT_EQ(encoder.dataCodewords()[static_cast<std::size_t>(i)], (i - padFrom) % 2 == 0 ? 0xEC : 0x11) << i;
  }
}

// With 0, 1 or 4 free bits the terminator ends the symbol's data and the pad loop has nothing to
// check. Empty text has no segment at all, only the terminator and pads.
INSTANTIATE_TEST_SUITE_P(
    Cases, Terminator,
    testing::Values(TerminatorCase{"NoFreeBits", kLevelM, std::string(34, '7'), 128, 1},    // 14 + 110 + 4
                    TerminatorCase{"OneFreeBit", kLevelL, std::string(41, '7'), 151, 1},    // 14 + 130 + 7
                    TerminatorCase{"FourFreeBits", kLevelM, std::string(14, 'x'), 124, 1},  // 12 + 112
                    TerminatorCase{"ManyFreeBits", kLevelM, "HELLO", 41, 1},
                    TerminatorCase{"EmptyText", kLevelH, "", 0, 1}),
    [](const testing::TestParamInfo<TerminatorCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace symbol
