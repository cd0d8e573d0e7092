/*
 * Checks that interleaved codewords are sorted back into blocks, corrected, and joined into the
 * data codewords in their original order. EncodeText supplies a real symbol's sequence with the
 * data it came from; a test damages chosen positions, runs Correct, and compares the output with
 * DataThenZeros. A block with n error-correction codewords can repair n / 2 wrong ones, so the
 * tests damage blocks up to that limit and one beyond it.
 */
#include "reader_engine/block_correction.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "symbol/symbol_encoder.h"
#include "symbol/version_table.h"

namespace reader_engine {
namespace {

struct Encoded {
  std::vector<std::uint8_t> sequence;
  std::vector<std::uint8_t> data;
};

Encoded EncodeText(symbol::EcLevel level, int version) {
  symbol::CSymbolEncoder encoder;
  // Four codewords fewer than the capacity leave room for the mode and length bits, which take at
  // most 20 bits in these versions.
  const std::string text(static_cast<std::size_t>(symbol::DataCodewords(version, level) - 4), 'q');
  EXPECT_EQ(encoder.Encode(level, version, false, text), version);
  return {{encoder.codewordSequence().begin(), encoder.codewordSequence().end()},
          {encoder.dataCodewords().begin(), encoder.dataCodewords().begin() + symbol::DataCodewords(version, level)}};
}

bool Correct(const std::vector<std::uint8_t>& sequence, int version, int level, std::vector<std::uint8_t>& data) {
  RsDecoder rs;
  std::array<std::uint8_t, symbol::kMaxBlockCodewords> block{};
  // The filler makes any byte that CorrectBlocks leaves unwritten differ from the expected zeros.
  data.assign(sequence.size(), 0xEE);
  return CorrectBlocks(rs, version, level, sequence, block, data);
}

std::vector<std::uint8_t> DataThenZeros(const Encoded& encoded) {
  std::vector<std::uint8_t> expected = encoded.data;
  // The output is as long as the sequence: for 13-H, 180 data codewords and then 352 zeros.
  expected.resize(encoded.sequence.size(), 0);
  return expected;
}

TEST(BlockCorrectionTest, JoinsTheDataOfEveryBlockInOrder) {
  for (int version = 1; version <= 13; ++version) {
    for (const symbol::EcLevel level : symbol::kEcLevels) {
      const Encoded encoded = EncodeText(level, version);
      std::vector<std::uint8_t> data;
      ASSERT_TRUE(Correct(encoded.sequence, version, level, data)) << version << "-" << level;
      EXPECT_EQ(data, DataThenZeros(encoded)) << version << "-" << level;
    }
  }
}

// Version 13-H: 12 short blocks of 11 data codewords, then 4 long blocks of 12, each with 22
// error-correction codewords. Positions below follow the interleaving rule written out by hand.
int DataPosition(int block, int i) { return i < 11 ? i * 16 + block : 176 + (block - 12); }
// The data takes 12 * 11 + 4 * 12 = 180 places, and all blocks have equally many error-correction
// codewords, so a plain step of 16 follows.
int EcPosition(int block, int j) { return 180 + j * 16 + block; }

void CorruptBlock(std::vector<std::uint8_t>& sequence, int block, int errors) {
  const int dataCount = block >= 12 ? 12 : 11;
  // The positions are distinct and the XOR value is not zero, so exactly this many codewords are
  // wrong. For block 12, the first is its data codeword 11, at 176.
  for (int k = 0; k < errors; ++k) {
    // Alternate data and error-correction codewords; the long block's extra codeword comes first.
    const int i = dataCount - 1 - k / 2;
    const int position = k % 2 == 0 ? DataPosition(block, i) : EcPosition(block, k / 2);
    sequence[static_cast<std::size_t>(position)] ^= 0xA5;
  }
}

TEST(BlockCorrectionTest, Version13HTakesLongBlocksLast) {
  const Encoded encoded = EncodeText(symbol::kLevelH, 13);
  std::vector<std::uint8_t> sequence = encoded.sequence;
  // 11 errors are the limit for 22 error-correction codewords.
  CorruptBlock(sequence, 0, 11);
  CorruptBlock(sequence, 11, 11);  // the last short block
  CorruptBlock(sequence, 12, 11);  // the first long block
  CorruptBlock(sequence, 15, 11);
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(Correct(sequence, 13, symbol::kLevelH, data));
  EXPECT_EQ(data, DataThenZeros(encoded));
}

TEST(BlockCorrectionTest, OneBlockBeyondItsCapacityFailsTheSymbol) {
  const Encoded encoded = EncodeText(symbol::kLevelH, 13);
  for (const int block : {0, 12, 15}) {
    std::vector<std::uint8_t> sequence = encoded.sequence;
    CorruptBlock(sequence, block, 12);
    std::vector<std::uint8_t> data;
    EXPECT_FALSE(Correct(sequence, 13, symbol::kLevelH, data)) << block;
  }
}

TEST(BlockCorrectionTest, Version5QWithTwoBlockLengths) {
  const Encoded encoded = EncodeText(symbol::kLevelQ, 5);
  std::vector<std::uint8_t> sequence = encoded.sequence;
  // 2 blocks of 15 and 2 of 16 data codewords, 18 error-correction codewords each: 9 errors in
  // the last block, its extra data codeword at 61 among them.
  sequence[61] ^= 0x11;
  // Error-correction codewords start at 62 and step by 4, so the last block's are 65, 69 and on to
  // 93: eight errors besides the one at 61.
  for (int j = 0; j < 8; ++j) sequence[static_cast<std::size_t>(62 + 4 * j + 3)] ^= 0x22;
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(Correct(sequence, 5, symbol::kLevelQ, data));
  EXPECT_EQ(data, DataThenZeros(encoded));
}

TEST(BlockCorrectionTest, RejectsASequenceOfTheWrongLength) {
  const Encoded encoded = EncodeText(symbol::kLevelM, 2);
  std::vector<std::uint8_t> sequence = encoded.sequence;
  sequence.pop_back();
  std::vector<std::uint8_t> data;
  EXPECT_FALSE(Correct(sequence, 2, symbol::kLevelM, data));
}

}  // namespace
}  // namespace reader_engine
