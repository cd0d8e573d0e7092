#include "editor_decoder/codeword_correction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "editor_decoder/data_decoding.h"
#include "symbol/function_patterns.h"
#include "symbol/interleaving.h"
#include "symbol/mask_patterns.h"
#include "symbol/placement_path.h"
#include "symbol/reed_solomon.h"
#include "symbol/symbol_encoder.h"

namespace editor_decoder {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A valid block: `data` followed by its check codewords, as the encoder computes them.
Bytes EncodeBlock(const Bytes& data, int checkCount) {
  Bytes area(std::max(data.size(), static_cast<std::size_t>(checkCount)) + 1, 0);
  std::copy(data.begin(), data.end(), area.begin());
  EXPECT_TRUE(symbol::ComputeEcBlock(area, static_cast<int>(data.size()), checkCount));
  Bytes block = data;
  block.insert(block.end(), area.begin(), area.begin() + checkCount);
  return block;
}

Bytes RandomBytes(std::mt19937& rng, int count) {
  Bytes bytes(static_cast<std::size_t>(count));
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng() & 0xFF);
  return bytes;
}

// Damages `count` distinct codewords with non-zero error values.
void AddErrors(std::mt19937& rng, Bytes& block, int count) {
  std::vector<std::size_t> positions(block.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  std::shuffle(positions.begin(), positions.end(), rng);
  for (int e = 0; e < count; ++e)
    block[positions[static_cast<std::size_t>(e)]] ^= static_cast<std::uint8_t>(1 + rng() % 255);
}

struct BlockCase {
  int version;
  symbol::EcLevel level;
};

// clang-format off
constexpr BlockCase kBlockCases[] = {
    {1, symbol::kLevelL}, {1, symbol::kLevelM}, {1, symbol::kLevelH},  {2, symbol::kLevelL},
    {3, symbol::kLevelL}, {5, symbol::kLevelL}, {10, symbol::kLevelM}, {40, symbol::kLevelL},
};
// clang-format on

TEST(CorrectBlock, RepairsUpToTErrorsAndRejectsOneMore) {
  std::mt19937 rng(5);
  for (const BlockCase& c : kBlockCases) {
    const symbol::BlockSpec spec = symbol::BlockSpecs(c.version, c.level).first;
    const int n = spec.totalCodewords;
    const int k = spec.dataCodewords;
    const int t = spec.correctableErrors;
    // Where n - k > 2t, t + 1 errors can never land within t of another code word.
    const int maxErrors = n - k > 2 * t ? t + 1 : t;
    for (int trial = 0; trial < 20; ++trial) {
      const Bytes original = EncodeBlock(RandomBytes(rng, k), n - k);
      ASSERT_TRUE(CheckBlock(n, k, original));
      for (int errors = 1; errors <= maxErrors; ++errors) {
        Bytes damaged = original;
        AddErrors(rng, damaged, errors);
        EXPECT_FALSE(CheckBlock(n, k, damaged));
        const bool corrected = CorrectBlock(n, k, damaged, t);
        if (errors <= t) {
          EXPECT_TRUE(corrected) << c.version << "-" << c.level << " errors " << errors;
          EXPECT_EQ(damaged, original);
        } else {
          EXPECT_FALSE(corrected) << c.version << "-" << c.level << " errors " << errors;
        }
      }
    }
  }
}

// Version 1-L has 7 check codewords, enough to locate 3 errors, but its capacity is 2.
TEST(CorrectBlock, Version1LowStopsAtTwoErrors) {
  const Bytes original = EncodeBlock(Bytes(19, 0x5A), 7);
  Bytes damaged = original;
  damaged[0] ^= 1;
  damaged[9] ^= 0x80;
  damaged[25] ^= 0x33;  // a check codeword
  EXPECT_FALSE(CorrectBlock(26, 19, damaged, 2));
  EXPECT_TRUE(CorrectBlock(26, 19, damaged, 3));
  EXPECT_EQ(damaged, original);
}

// Two errors of the same value make S_0 zero, the first pivot of the locator system: only the
// retry with the rows rotated finds them.
TEST(CorrectBlock, EqualErrorValuesNeedTheRotatedRetry) {
  std::mt19937 rng(7);
  const Bytes original = EncodeBlock(RandomBytes(rng, 16), 10);
  Bytes damaged = original;
  damaged[2] ^= 0x4C;
  damaged[20] ^= 0x4C;
  EXPECT_TRUE(CorrectBlock(26, 16, damaged, 4));
  EXPECT_EQ(damaged, original);
}

TEST(CorrectBlock, RejectedBlockIsLeftAsRead) {
  std::mt19937 rng(11);
  const Bytes original = EncodeBlock(RandomBytes(rng, 16), 10);
  Bytes damaged = original;
  AddErrors(rng, damaged, 6);
  const Bytes read = damaged;
  EXPECT_FALSE(CorrectBlock(26, 16, damaged, 4));
  EXPECT_EQ(damaged, read);
}

TEST(SolveGf, SolvesAndFailsOnZeroPivot) {
  // x + y = 3, x + 2y = 5 over GF(256): y = (3 ^ 5) / (1 ^ 2) = 6 / 3 = 2, x = 3 ^ 2 = 1.
  GfSystem system;
  system.size = 2;
  system.rows[0] = {1, 1, 3};
  system.rows[1] = {1, 2, 5};
  const auto solution = SolveGf(system);
  ASSERT_TRUE(solution);
  EXPECT_EQ((*solution)[0], 1);
  EXPECT_EQ((*solution)[1], 2);

  std::swap(system.rows[0], system.rows[1]);
  system.rows[0][0] = 0;  // regular, but elimination without row exchange stops here
  EXPECT_FALSE(SolveGf(system));
}

// What the sampler hands over for an encoded symbol: the modules with the mask taken off and
// the function cells flagged.
struct SampledSymbol {
  symbol::ModuleMatrix matrix;
  Bytes data;  // the encoder's data codewords, in block order
};

SampledSymbol SampleEncoded(std::string_view text, int version, symbol::EcLevel level) {
  symbol::CSymbolEncoder encoder;
  EXPECT_EQ(encoder.Encode(level, version, false, text), version);
  SampledSymbol s;
  s.data.assign(encoder.dataCodewords().begin(),
                encoder.dataCodewords().begin() + symbol::DataCodewords(version, level));
  symbol::LayFunctionPatterns(s.matrix, version);
  for (int x = 0; x < encoder.size(); ++x) {
    for (int y = 0; y < encoder.size(); ++y) {
      if (s.matrix.at(x, y) & kFunctionFlag) continue;
      s.matrix.at(x, y) = encoder.modules().at(x, y) ^ (symbol::MaskCondition(encoder.mask(), x, y) ? 1 : 0);
    }
  }
  return s;
}

// Flips a whole codeword's worth of data modules: the `codeword`-th group of 8 along the path.
void FlipCodeword(symbol::ModuleMatrix& matrix, int version, int codeword) {
  int bit = 0;
  symbol::WalkPlacementPath(matrix, symbol::SymbolSize(version), [&](int x, int y) {
    if (bit / 8 == codeword) matrix.at(x, y) ^= 1;
    return ++bit / 8 <= codeword;
  });
}

TEST(ReadCodewords, ReadsEveryEncodedVersionAndLevel) {
  // A kanji and some ASCII, small enough for version 1-H.
  constexpr std::string_view kText =
      "\x93\x5F"
      "ABCz";
  for (int version = 1; version <= symbol::kMaxVersion; ++version) {
    for (const symbol::EcLevel level : symbol::kEcLevels) {
      const SampledSymbol s = SampleEncoded(kText, version, level);
      CodewordBuffer buffer;
      ASSERT_TRUE(ReadCodewords(s.matrix, version, level, buffer)) << version << "-" << level;
      EXPECT_EQ(Bytes(buffer.data().begin(), buffer.data().end()), s.data) << version << "-" << level;
      ResultText text;
      ASSERT_TRUE(DecodeData(version, buffer.dataCount, buffer.data(), false, text)) << version << "-" << level;
      EXPECT_EQ(text.view(), kText) << version << "-" << level;
    }
  }
}

TEST(ReadCodewords, CorrectsTErrorsInEveryBlockAndNoMore) {
  constexpr BlockCase kCases[] = {{1, symbol::kLevelM},  {5, symbol::kLevelQ},  {7, symbol::kLevelH},
                                  {14, symbol::kLevelL}, {27, symbol::kLevelM}, {40, symbol::kLevelH}};
  for (const BlockCase& c : kCases) {
    SampledSymbol s = SampleEncoded("0123", c.version, c.level);
    // The first codewords of the sequence fall one in each block: t of them per block still read.
    const symbol::CodewordLayout layout = symbol::CodewordLayoutOf(c.version, c.level);
    const int t = symbol::BlockSpecs(c.version, c.level).first.correctableErrors;
    for (int i = 0; i < t * layout.blockCount; ++i) FlipCodeword(s.matrix, c.version, i);
    CodewordBuffer buffer;
    ASSERT_TRUE(ReadCodewords(s.matrix, c.version, c.level, buffer)) << c.version;
    EXPECT_EQ(Bytes(buffer.data().begin(), buffer.data().end()), s.data) << c.version;

    // One more error in the last block fails the whole symbol.
    FlipCodeword(s.matrix, c.version, t * layout.blockCount + layout.blockCount - 1);
    EXPECT_FALSE(ReadCodewords(s.matrix, c.version, c.level, buffer)) << c.version;
  }
}

TEST(ReadCodewords, RejectsVersionAndLevelOutOfRange) {
  symbol::ModuleMatrix matrix;
  CodewordBuffer buffer;
  EXPECT_FALSE(ReadCodewords(matrix, 0, symbol::kLevelL, buffer));
  EXPECT_FALSE(ReadCodewords(matrix, 41, symbol::kLevelL, buffer));
  EXPECT_FALSE(ReadCodewords(matrix, 1, 4, buffer));
}

}  // namespace
}  // namespace editor_decoder
