#include "reader_engine/reed_solomon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "symbol/reed_solomon.h"

namespace reader_engine {
namespace {

// A valid block of `total` codewords with `ec` error-correction codewords, made by the encoder.
std::vector<std::uint8_t> MakeBlock(int total, int ec, unsigned seed) {
  const int data = total - ec;
  std::vector<std::uint8_t> area(static_cast<std::size_t>(std::max(data, ec) + 1), 0);
  for (int i = 0; i < data; ++i)
    area[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((seed * 37 + i * 101) & 0xFF);
  std::vector<std::uint8_t> block(area.begin(), area.begin() + data);
  EXPECT_TRUE(symbol::ComputeEcBlock(area, data, ec));
  block.insert(block.end(), area.begin(), area.begin() + ec);
  return block;
}

// Corrupts `count` codewords spread over the block, the first and the last among them.
void Corrupt(std::vector<std::uint8_t>& block, int count) {
  const int n = static_cast<int>(block.size());
  for (int k = 0; k < count; ++k) {
    const int position = count == 1 ? 0 : k * (n - 1) / (count - 1);
    block[static_cast<std::size_t>(position)] ^= static_cast<std::uint8_t>(0x5A + 13 * k) | 1;
  }
}

bool Correct(std::vector<std::uint8_t>& block, int ec) {
  RsDecoder decoder;
  RsInit(decoder, block, ec);
  return RsCorrect(decoder);
}

struct BlockShape {
  int total;
  int ec;
};

// Short and long blocks of versions 1 to 13, the smallest and the largest error-correction counts.
constexpr BlockShape kShapes[] = {{26, 7}, {26, 17}, {44, 28}, {33, 22}, {133, 26}, {60, 22}};

TEST(ReedSolomonTest, CleanBlockIsAcceptedUnchanged) {
  for (const BlockShape shape : kShapes) {
    std::vector<std::uint8_t> block = MakeBlock(shape.total, shape.ec, 1);
    const std::vector<std::uint8_t> original = block;
    EXPECT_TRUE(Correct(block, shape.ec));
    EXPECT_EQ(block, original);
  }
}

TEST(ReedSolomonTest, CorrectsUpToHalfTheErrorCorrectionCodewords) {
  for (const BlockShape shape : kShapes) {
    for (int errors = 1; errors <= shape.ec / 2; ++errors) {
      std::vector<std::uint8_t> block = MakeBlock(shape.total, shape.ec, static_cast<unsigned>(errors));
      const std::vector<std::uint8_t> original = block;
      Corrupt(block, errors);
      ASSERT_TRUE(Correct(block, shape.ec)) << shape.total << "/" << shape.ec << " with " << errors;
      EXPECT_EQ(block, original) << shape.total << "/" << shape.ec << " with " << errors;
    }
  }
}

TEST(ReedSolomonTest, RejectsMoreErrorsThanItCanCorrect) {
  for (const BlockShape shape : kShapes) {
    for (int errors = shape.ec / 2 + 1; errors <= shape.ec / 2 + 3; ++errors) {
      std::vector<std::uint8_t> block = MakeBlock(shape.total, shape.ec, 7);
      Corrupt(block, errors);
      EXPECT_FALSE(Correct(block, shape.ec)) << shape.total << "/" << shape.ec << " with " << errors;
    }
  }
}

TEST(ReedSolomonTest, RejectsBlocksOutsideTheDecoderRange) {
  std::vector<std::uint8_t> block(80, 0);
  EXPECT_FALSE(Correct(block, 33));  // more error-correction codewords than any block has
  EXPECT_TRUE(Correct(block, 32));   // the largest count it takes: an all-zero block is clean
  std::vector<std::uint8_t> tooShort(5, 1);
  EXPECT_FALSE(Correct(tooShort, 7));
  std::vector<std::uint8_t> tooLong(256, 1);
  EXPECT_FALSE(Correct(tooLong, 10));
}

}  // namespace
}  // namespace reader_engine
