// Error correction, the mask penalty and the mask choice, and the finished matrix.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "symbol/format_version_info.h"
#include "symbol/function_patterns.h"
#include "symbol/mask_patterns.h"
#include "symbol/mask_penalty.h"
#include "symbol/matrix_builder.h"
#include "symbol/symbol_encoder.h"

namespace symbol {
namespace {

// ---- Reed-Solomon against a plain division written from scratch ------------------------------

std::uint8_t SlowMultiply(std::uint8_t a, std::uint8_t b) {
  // Shift-and-add multiplication without carries: each set bit of b adds (by xor) a times that
  // power of two. For 0x80 times 2, the first round adds nothing and shifts x to 0x100; the second
  // reduces x to 0x1D and adds it, giving 0x1D.
  unsigned product = 0;
  unsigned x = a;
  for (unsigned y = b; y != 0; y >>= 1, x <<= 1) {
    // The reduction has to come before the xor below. Otherwise bit 8 would reach product and be
    // cut off by the cast, without the 0x1D that stands for it. One xor is enough, since x was
    // below 0x100 before its last shift.
    if (x & 0x100) x ^= 0x11D;
    if (y & 1) product ^= x;
  }
  return static_cast<std::uint8_t>(product);
}

// g(x) = (x - a^0)...(x - a^(n-1)), coefficients highest power first, leading 1 included.
std::vector<std::uint8_t> Generator(int n) {
  // Each round multiplies g by (x - root); in this field minus is xor. For n = 2, {1} becomes {1,
  // 1} with root 1, then {1, 3, 2} with root 2.
  std::vector<std::uint8_t> g{1};
  std::uint8_t root = 1;
  for (int i = 0; i < n; ++i) {
    std::vector<std::uint8_t> next(g.size() + 1, 0);
    for (std::size_t k = 0; k < g.size(); ++k) {
      next[k] ^= g[k];
      next[k + 1] ^= SlowMultiply(g[k], root);
    }
    g = next;
    root = SlowMultiply(root, 2);
  }
  return g;
}

// Long division in place on a private copy, padded with ecCount zero bytes. The leading 1 of g
// clears data[i] in step i, so after k steps only the padding area is left, and it holds the
// remainder.
std::vector<std::uint8_t> Remainder(std::vector<std::uint8_t> data, int ecCount) {
  const std::vector<std::uint8_t> g = Generator(ecCount);
  const std::size_t k = data.size();
  data.resize(k + static_cast<std::size_t>(ecCount), 0);
  for (std::size_t i = 0; i < k; ++i) {
    // The factor must be copied out first: j = 0 turns data[i] into zero, and every later product
    // would then be zero as well.
    const std::uint8_t factor = data[i];
    for (std::size_t j = 0; j < g.size(); ++j) data[i + j] ^= SlowMultiply(g[j], factor);
  }
  return {data.begin() + static_cast<std::ptrdiff_t>(k), data.end()};
}

// Lower-case bytes filling the byte-mode capacity of (version, level), so every data codeword
// carries content.
std::string FillingText(int version, int level, unsigned seed) {
  // The header is 4 mode bits plus the count, which has 8 bits below version 10 and 16 from there
  // on. Version 7 at level L has 156 data codewords: (1248 - 4 - 8) / 8 = 154 characters, with 4
  // bits left over.
  const int countBits = version < 10 ? 8 : 16;
  const int length = (8 * DataCodewords(version, level) - 4 - countBits) / 8;
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 26);
  return text;
}

TEST(ErrorCorrection, EveryBlockOfEveryVersionAndLevelMatchesAPlainDivision) {
  CSymbolEncoder encoder;
  for (int v = 1; v <= kMaxVersion; ++v) {
    for (const EcLevel level : kEcLevels) {
      SCOPED_TRACE(testing::Message() << "version " << v << " level " << level);
      // The seed v * 4 + level differs for each pair, so no two symbols share a text seed, and a
      // failure repeats with the same data.
      ASSERT_EQ(encoder.Encode(level, v, false, FillingText(v, level, static_cast<unsigned>(v * 4 + level))), v);
      const auto [first, second] = BlockSpecs(v, level);
      const int blocks = first.count + second.count;
      // Both block groups have the same number of error correction codewords, so the first group's
      // figure serves for all blocks.
      const int ecCount = first.totalCodewords - first.dataCodewords;
      const int dataCount = DataCodewords(v, level);
      const auto sequence = encoder.codewordSequence();
      // An assertion that stops the test, because the loops below index the sequence by computed
      // positions.
      ASSERT_EQ(static_cast<int>(sequence.size()), TotalCodewords(v));
      int offset = 0;
      for (int b = 0; b < blocks; ++b) {
        const int k = b < first.count ? first.dataCodewords : second.dataCodewords;
        const std::vector<std::uint8_t> data(encoder.dataCodewords().begin() + offset,
                                             encoder.dataCodewords().begin() + offset + k);
        for (int i = 0; i < k; ++i) {
          // Codewords are taken in turn from every block; the extra last one of the longer blocks
          // comes after all the full rounds. Version 7 at level Q has 2 blocks of 14 and 4 of 15:
          // codeword 3 of block 1 is at 3 * 6 + 1 = 19, and codeword 14 of block 2 at 14 * 6 + 0 =
          // 84.
          const int position =
              i < first.dataCodewords ? i * blocks + b : first.dataCodewords * blocks + (b - first.count);
          ASSERT_EQ(sequence[static_cast<std::size_t>(position)], data[static_cast<std::size_t>(i)]) << "block " << b;
        }
        const std::vector<std::uint8_t> expected = Remainder(data, ecCount);
        for (int i = 0; i < ecCount; ++i) {
          // Error correction follows all data, again one codeword per block in each round. For
          // version 7 at level Q it starts at 88, and the last one, codeword 17 of block 5, is at
          // 88 + 17 * 6 + 5 = 195.
          ASSERT_EQ(sequence[static_cast<std::size_t>(dataCount + i * blocks + b)],
                    expected[static_cast<std::size_t>(i)])
              << "block " << b << " codeword " << i;
        }
        // The encoder's data codewords are not interleaved: the blocks lie one after another, so
        // the next one starts k further on.
        offset += k;
      }
    }
  }
}

// ---- Penalty on hand-made matrices -----------------------------------------------------------

constexpr int kSize = 11;

// Dark where x + y is even: no runs, no blocks, no finder-like lines, 61 dark of 121 (score 0).
ModuleMatrix Checkerboard() {
  // With 61 dark modules, 100 * 60 / 121 gives 49 % light, which is less than a full 5 % step from
  // 50, so balance adds nothing either.
  ModuleMatrix m;
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) m.at(x, y) = (x + y) % 2 == 0 ? 1 : 0;
  }
  return m;
}

// Swapping the coordinates lets the same line be laid as a row or as a column.
void Set(ModuleMatrix& m, bool transposed, int along, int across, std::uint8_t dark) {
  if (transposed) {
    m.at(across, along) = dark;
  } else {
    m.at(along, across) = dark;
  }
}

struct LineCase {
  const char* name;
  const char* line0;  // the modules of row 0 (or column 0), '1' dark, over a checkerboard
  int expected;
};

class PenaltyOfOneLine : public testing::TestWithParam<std::tuple<LineCase, bool>> {};

TEST_P(PenaltyOfOneLine, ScoresTheLineInRowsAndInColumns) {
  const auto& [c, transposed] = GetParam();
  ModuleMatrix m = Checkerboard();
  for (int i = 0; i < kSize; ++i) Set(m, transposed, i, 0, c.line0[i] == '1' ? 1 : 0);
  EXPECT_EQ(EvaluatePenalty(m, kSize), c.expected);
}

// A run scores its length minus 2, but only from six modules up. The pattern 1011101 scores 40
// when each side is either light or the edge of the symbol; a dark neighbour on one side cancels
// it.
INSTANTIATE_TEST_SUITE_P(Cases, PenaltyOfOneLine,
                         testing::Combine(testing::Values(LineCase{"Checkerboard", "10101010101", 0},
                                                          LineCase{"RunOfFive", "11111010101", 0},
                                                          LineCase{"RunOfSix", "11111100101", 4},
                                                          LineCase{"RunOfSeven", "11111110101", 5},
                                                          LineCase{"FinderLikeAtTheLeftEdge", "10111010101", 40},
                                                          LineCase{"FinderLikeAtTheRightEdge", "10101011101", 40},
                                                          LineCase{"FinderLikeWithDarkBefore", "11011101001", 0},
                                                          LineCase{"FinderLikeWithDarkAfter", "10010111011", 0}),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<LineCase, bool>>& param) {
                           // Every case runs in both directions, and the suffix keeps the test
                           // names unique, as GoogleTest requires.
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) ? "InAColumn" : "InARow");
                         });

TEST(Penalty, BlocksCountEachTwoByTwoSquareOverlapsIncluded) {
  ModuleMatrix one = Checkerboard();
  // These two modules join the dark (0, 0) and (1, 1) into one dark square. The runs they create
  // stay shorter than six.
  one.at(1, 0) = 1;
  one.at(0, 1) = 1;
  EXPECT_EQ(EvaluatePenalty(one, kSize), 3);
  ModuleMatrix two = one;
  two.at(2, 1) = 1;  // (0..2, 0..1) all dark
  EXPECT_EQ(EvaluatePenalty(two, kSize), 6);
}

TEST(Penalty, BalanceAndUniformMatrices) {
  ModuleMatrix dark;
  ModuleMatrix light;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) dark.at(x, y) = 0x30;  // construction flags count as well
  }
  // 5 x 5: runs of 5 score nothing, 16 blocks, and 0 % light is 10 steps off balance.
  EXPECT_EQ(EvaluatePenalty(dark, 5), 16 * 3 + 100);
  // All light scores the same, as squares of either colour count and 100 % light is as far from 50
  // as 0 % is.
  EXPECT_EQ(EvaluatePenalty(light, 5), 16 * 3 + 100);
  // 6 x 6: twelve runs of 6 add 4 each.
  EXPECT_EQ(EvaluatePenalty(light, 6), 12 * 4 + 25 * 3 + 100);
}

// The rules read literally, one module at a time: the reference for the word-parallel scoring.
int ReferencePenalty(const ModuleMatrix& m, int n) {
  auto dark = [&](int along, int across, bool rows) {
    return IsDarkCell(rows ? m.at(along, across) : m.at(across, along));
  };
  int score = 0;
  for (const bool rows : {false, true}) {
    for (int line = 0; line < n; ++line) {
      // The loop has no step of its own. A module always equals itself, so end moves at least one
      // past start and the loop finishes.
      for (int start = 0; start < n;) {
        int end = start;
        while (end < n && dark(end, line, rows) == dark(start, line, rows)) ++end;
        if (end - start >= 6) score += end - start - 2;
        start = end;
      }
      for (int j = 0; j + 7 <= n; ++j) {
        static constexpr bool kPattern[7] = {true, false, true, true, true, false, true};
        // Outside the symbol counts as light. The edge tests come first in each condition, so no
        // module beyond the symbol is read.
        bool match = (j == 0 || !dark(j - 1, line, rows)) && (j + 7 == n || !dark(j + 7, line, rows));
        for (int k = 0; k < 7; ++k) match = match && dark(j + k, line, rows) == kPattern[k];
        if (match) score += 40;
      }
    }
  }
  int darkCount = 0;
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      darkCount += IsDarkCell(m.at(x, y));
      // Each square is counted at its top left module, so overlapping squares all score.
      if (x + 1 < n && y + 1 < n) {
        const bool d = IsDarkCell(m.at(x, y));
        if (IsDarkCell(m.at(x + 1, y)) == d && IsDarkCell(m.at(x, y + 1)) == d && IsDarkCell(m.at(x + 1, y + 1)) == d)
          score += 3;
      }
    }
  }
  // Both divisions truncate, and the percentage goes first. With 200 light modules of 441 it is
  // 45, one full step and 10 points, though the exact 45.35 % is less than 5 away from 50.
  const int percent = 100 * (n * n - darkCount) / (n * n);
  return score + 10 * (std::abs(50 - percent) / 5);
}

// Sizes on both sides of the 64- and 128-module word boundaries, with runs and finder-like lines
// made frequent by a biased mix of flags.
TEST(Penalty, EqualsTheRulesReadLiterallyOnRandomMatrices) {
  std::mt19937 random(2026);
  // Some values carry construction flags, so the scoring has to find the colour of flagged cells
  // too.
  constexpr std::uint8_t kCells[] = {0x00, 0x01, 0x02, 0x03, 0x20, 0x30, 0x10, 0x11};
  for (const int n : {1, 5, 7, 8, 21, 45, 63, 64, 65, 66, 71, 127, 128, 129, 135, 176, 177}) {
    for (int round = 0; round < 4; ++round) {
      ModuleMatrix m;
      // The values 0, 3, 6 and 9 mean that a new cell is drawn in 100, 70, 40 and 10 % of the
      // steps. Otherwise the previous one repeats down the column.
      const unsigned stickiness = round * 3;  // longer runs in later rounds
      std::uint8_t cell = 0;
      // The whole matrix is filled, not just n x n, so a score that took in modules outside the
      // symbol could show up as a difference.
      for (int x = 0; x < kMaxSymbolSize; ++x) {
        for (int y = 0; y < kMaxSymbolSize; ++y) {
          if (random() % 10 >= stickiness) cell = kCells[random() % 8];
          m.at(x, y) = cell;
        }
      }
      EXPECT_EQ(EvaluatePenalty(m, n), ReferencePenalty(m, n)) << "size " << n << " round " << round;
    }
  }
}

TEST(MaskChoice, EqualScoresKeepTheLowerMask) {
  ModuleMatrix m;
  for (int x = 0; x < 21; ++x) {
    // Masks change data cells only, so without any the eight candidates are identical and their
    // scores tie. A choice that replaced the best on equality would return 7.
    for (int y = 0; y < 21; ++y) m.at(x, y) = (x * 7 + y * 3) % 5 == 0 ? 0x30 : 0x20;  // no data cells
  }
  EXPECT_EQ(ChooseMask(m, 21), 0);
}

// ---- The finished symbol ---------------------------------------------------------------------

struct SymbolCase {
  EcLevel level;
  int version;
  std::string text;
};

class FinishedSymbol : public testing::TestWithParam<SymbolCase> {};

// The chosen mask is the first lowest of the eight scores, each recomputed here from the finished
// matrix with the format strips light and without the dark module; both format copies carry
// (level, mask), and the dark module is set.
TEST_P(FinishedSymbol, HoldsTheBestMaskAndItsFormatInformation) {
  const SymbolCase& c = GetParam();
  CSymbolEncoder encoder;
  ASSERT_EQ(encoder.Encode(c.level, c.version, true, c.text), c.version);
  const int n = encoder.size();
  const ModuleMatrix& finished = encoder.modules();

  ModuleMatrix layout;
  LayFunctionPatterns(layout, c.version);
  std::vector<int> scores;
  for (int mask = 0; mask < kMaskCount; ++mask) {
    ModuleMatrix candidate;
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        if (layout.at(x, y) & kCellFunction) {
          candidate.at(x, y) = layout.at(x, y);
          continue;
        }
        // On booleans != is xor: the first one takes the chosen mask off, the next line puts the
        // candidate on. A dark module where the chosen mask inverts is data bit 0, and it stays
        // light under a mask that does not invert there.
        const bool dataBit = (finished.at(x, y) != 0) != MaskCondition(encoder.mask(), x, y);
        candidate.at(x, y) = dataBit != MaskCondition(mask, x, y) ? 1 : 0;
      }
    }
    scores.push_back(EvaluatePenalty(candidate, n));
  }
  // min_element returns the first of equal minima, which matches the rule that a tie keeps the
  // lower mask.
  EXPECT_EQ(std::min_element(scores.begin(), scores.end()) - scores.begin(), encoder.mask());

  const std::uint32_t word = FormatWord(c.level, encoder.mask());
  for (int copy = 0; copy < 2; ++copy) {
    for (int bit = 0; bit < kFormatBits; ++bit) {
      const ModulePosition p = FormatBitPosition(bit, copy, n);
      EXPECT_EQ(finished.at(p.x, p.y), (word >> bit) & 1) << "copy " << copy << " bit " << bit;
    }
  }
  EXPECT_EQ(finished.at(8, n - 8), 1);
  for (int x = 0; x < n; ++x) {
    // No construction flag may be left in the finished matrix: every module is plain 0 or 1.
    for (int y = 0; y < n; ++y) ASSERT_LE(finished.at(x, y), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishedSymbol,
                         testing::Values(SymbolCase{kLevelL, 1, "HELLO"},
                                         SymbolCase{kLevelM, 2, "https://example.org/"},
                                         SymbolCase{kLevelQ, 7, "0123456789012345678901234567890123456789"},
                                         SymbolCase{kLevelH, 15, "\x8A\xBF\x8E\x9A glyph"},
                                         SymbolCase{kLevelL, 40, std::string(2000, 'q')}));

}  // namespace
}  // namespace symbol
