#include "reader_engine/format_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "symbol/format_version_info.h"

namespace reader_engine {
namespace {

// The 32 BCH codewords, format mask removed.
std::vector<std::uint32_t> Codewords() {
  std::vector<std::uint32_t> words;
  for (int level = 0; level < 4; ++level) {
    for (int mask = 0; mask < 8; ++mask) words.push_back(symbol::FormatWord(level, mask) ^ symbol::kFormatXorMask);
  }
  return words;
}

int DistanceToNearest(std::uint32_t word) {
  int best = 15;
  for (const std::uint32_t c : Codewords()) best = std::min(best, std::popcount(word ^ c));
  return best;
}

std::vector<std::uint32_t> ErrorPatterns(int weight) {
  std::vector<std::uint32_t> patterns;
  for (std::uint32_t p = 0; p < (1u << 15); ++p) {
    if (std::popcount(p) == weight) patterns.push_back(p);
  }
  return patterns;
}

TEST(FormatBitsTest, CorrectsUpToThreeErrorsInEveryWord) {
  FormatDecoder decoder;
  for (int weight = 0; weight <= 3; ++weight) {
    for (const std::uint32_t word : Codewords()) {
      for (const std::uint32_t pattern : ErrorPatterns(weight)) {
        std::uint32_t bits = word ^ pattern;
        ASSERT_TRUE(DecodeFormatBits(decoder, bits)) << std::hex << word << " ^ " << pattern;
        ASSERT_EQ(bits, word) << std::hex << word << " ^ " << pattern;
      }
    }
  }
}

// A word four or more errors from every codeword is refused and left as it was, so the reader
// goes on to the other copy instead of taking a wrong level and mask.
TEST(FormatBitsTest, RefusesEveryWordBeyondThreeErrorsOfAllCodewords) {
  FormatDecoder decoder;
  int refused = 0;
  for (std::uint32_t word = 0; word < (1u << 15); ++word) {
    std::uint32_t bits = word;
    const bool accepted = DecodeFormatBits(decoder, bits);
    if (DistanceToNearest(word) <= 3) {
      ASSERT_TRUE(accepted) << std::hex << word;
      continue;
    }
    ASSERT_FALSE(accepted) << std::hex << word;
    ASSERT_EQ(bits, word);
    ++refused;
  }
  EXPECT_EQ(refused, (1 << 15) - 32 * (1 + 15 + 105 + 455));
}

}  // namespace
}  // namespace reader_engine
