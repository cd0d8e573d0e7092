#include "reader_engine/bit_reader.h"

#include <gtest/gtest.h>

#include <array>

namespace reader_engine {
namespace {

TEST(BitReaderTest, ReadsMostSignificantBitFirstAcrossCodewords) {
  const std::array<std::uint8_t, 4> codewords{0xA5, 0x3C, 0xFF, 0x00};
  BitReader reader;
  SetUpBitReader(reader, codewords);
  EXPECT_EQ(ReadBits(reader, 4), 0xA);
  EXPECT_EQ(ReadBits(reader, 8), 0x53);
  EXPECT_EQ(ReadBits(reader, 16), 0xCFF0);  // spans three codewords
  EXPECT_EQ(reader.index, 3);
  EXPECT_EQ(reader.bit, 3);
}

// The final codeword is never read to its end, and no read reaches beyond the array.
TEST(BitReaderTest, FailsAtTheEndOfTheCodewords) {
  struct Case {
    int skip;   // bits read first
    int count;  // the read under test
    int expected;
  };
  // clang-format off
  const Case cases[] = {
      {0, 15, 0x7FFF},  // stops one bit short of the end
      {0, 16, -1},                    // would reach the end of the last codeword
      {9, 7, -1},                     // the same from inside the last codeword
      {9, 6, 0x3F},
      {8, 9, -1},  // the whole last codeword and beyond
      {0, 0, -1},
      {0, 17, -1},
  };
  // clang-format on
  const std::array<std::uint8_t, 2> codewords{0xFF, 0xFF};
  for (const Case& c : cases) {
    BitReader reader;
    SetUpBitReader(reader, codewords);
    for (int bits = c.skip; bits > 0; bits -= 8) ASSERT_GE(ReadBits(reader, std::min(bits, 8)), 0);
    EXPECT_EQ(ReadBits(reader, c.count), c.expected) << c.skip << " + " << c.count;
  }
  BitReader empty;
  SetUpBitReader(empty, {});
  EXPECT_EQ(ReadBits(empty, 1), -1);
}

TEST(BitReaderTest, ParityCoversOnlyTheBytesAppendedWhileActive) {
  std::array<char, 4> text{};
  BitReader reader;
  SetUpBitReader(reader, {});
  AttachText(reader, text);
  AppendByte(reader, 0x0F);
  reader.accumulateParity = true;
  AppendByte(reader, 0x33);
  AppendByte(reader, 0x55);
  AppendByte(reader, 0x7F);  // no room: the last byte of the buffer is the terminator
  EXPECT_EQ(reader.parity, 0x33 ^ 0x55);
  EXPECT_EQ(reader.textLength, 3);
  EXPECT_EQ(std::string(text.data()), "\x0F\x33\x55");
}

}  // namespace
}  // namespace reader_engine
