// The shared tables against the standard's numbers and against each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "symbol/alphanumeric.h"
#include "symbol/format_version_info.h"
#include "symbol/function_patterns.h"
#include "symbol/galois_field.h"
#include "symbol/generator_polynomials.h"
#include "symbol/interleaving.h"
#include "symbol/placement_path.h"
#include "symbol/version_table.h"

namespace symbol {
namespace {

TEST(VersionTable, BlocksReproduceTotalAndDataCodewordsOfEveryRow) {
  for (int v = 1; v <= kMaxVersion; ++v) {
    EXPECT_EQ(VersionInfo(v).version, v);
    for (int level = kLevelL; level <= kLevelH; ++level) {
      SCOPED_TRACE(testing::Message() << "version " << v << " level " << level);
      // Worked for version 7 at level Q: 2 * 32 + 4 * 33 = 196 codewords in total, and 2 * 14 + 4
      // * 15 = 88 of them data.
      const auto [first, second] = BlockSpecs(v, level);
      EXPECT_EQ(first.count * first.totalCodewords + second.count * second.totalCodewords, TotalCodewords(v));
      EXPECT_EQ(first.count * first.dataCodewords + second.count * second.dataCodewords, DataCodewords(v, level));
      // Blocks of the second group are longer by exactly one data codeword and equal in error
      // correction. Interleaving relies on this, as it appends a single short round for the extra
      // codewords.
      if (second.count > 0) {
        EXPECT_EQ(second.dataCodewords, first.dataCodewords + 1);
        EXPECT_EQ(second.totalCodewords - second.dataCodewords, first.totalCodewords - first.dataCodewords);
        EXPECT_EQ(second.correctableErrors, first.correctableErrors);
      }
      EXPECT_TRUE(HasGeneratorPolynomial(first.totalCodewords - first.dataCodewords));
      EXPECT_LE(first.count + second.count, kMaxBlocks);
      EXPECT_LE(first.dataCodewords + 1, kMaxBlockDataCodewords + 1);
    }
  }
  // The limits are reached exactly by the largest version, so they are neither too small nor too
  // generous.
  EXPECT_EQ(TotalCodewords(40), kMaxTotalCodewords);
  EXPECT_EQ(DataCodewords(40, kLevelL), kMaxDataCodewords);
}

TEST(VersionTable, TellingRowsMatchTheStandard) {
  const SymbolVersionInfo& v7 = VersionInfo(7);
  EXPECT_EQ(v7.totalCodewords, 196);
  EXPECT_EQ(v7.dataCodewords, (std::array<int, 4>{156, 124, 88, 66}));
  const auto q7 = BlockSpecs(7, kLevelQ);
  EXPECT_EQ((std::array{q7.first.count, q7.first.totalCodewords, q7.first.dataCodewords, q7.first.correctableErrors}),
            (std::array{2, 32, 14, 9}));
  EXPECT_EQ((std::array{q7.second.count, q7.second.totalCodewords, q7.second.dataCodewords}), (std::array{4, 33, 15}));
  const auto h40 = BlockSpecs(40, kLevelH);
  EXPECT_EQ((std::array{h40.first.count, h40.first.totalCodewords, h40.first.dataCodewords, h40.second.count}),
            (std::array{20, 45, 15, 61}));
  // This column cannot be derived as half the error correction codewords: that works for the 18 of
  // version 7 at level Q, which correct 9, but version 1 at level L has 7 and corrects only 2.
  EXPECT_EQ(BlockSpecs(1, kLevelL).first.correctableErrors, 2);
  EXPECT_EQ(BlockSpecs(1, kLevelH).first.correctableErrors, 8);
  // Versions outside 1 to 40 give a row of zero codewords, and a level past the last gives 0 data
  // codewords, instead of reading outside the table.
  EXPECT_EQ(VersionInfo(0).totalCodewords, 0);
  EXPECT_EQ(VersionInfo(41).totalCodewords, 0);
  EXPECT_EQ(DataCodewords(1, 4), 0);
}

TEST(VersionTable, AlignmentCoordinates) {
  // The lists leave out coordinate 6, which the standard has in every version from 2 up. Version 7
  // therefore shows 22 and 38.
  EXPECT_TRUE(AlignmentCoordinates(1).empty());
  EXPECT_EQ(std::vector<int>(AlignmentCoordinates(2).begin(), AlignmentCoordinates(2).end()), std::vector<int>{18});
  EXPECT_EQ(std::vector<int>(AlignmentCoordinates(7).begin(), AlignmentCoordinates(7).end()),
            (std::vector<int>{22, 38}));
  const auto v40 = AlignmentCoordinates(40);
  EXPECT_EQ(std::vector<int>(v40.begin(), v40.end()), (std::vector<int>{30, 58, 86, 114, 142, 170}));
  // Version 1 is skipped because its list is empty, and back() needs at least one element. For
  // version 7 the last centre is 45 - 7 = 38.
  for (int v = 2; v <= kMaxVersion; ++v) {
    const auto list = AlignmentCoordinates(v);
    EXPECT_EQ(list.back(), SymbolSize(v) - 7) << "version " << v;
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  }
}

TEST(FunctionPatterns, AlignmentCentresSkipTheFinderCorners) {
  EXPECT_FALSE(IsAlignmentCentre(1, 6, 6));
  EXPECT_TRUE(IsAlignmentCentre(2, 18, 18));
  EXPECT_FALSE(IsAlignmentCentre(2, 18, 6));
  EXPECT_FALSE(IsAlignmentCentre(2, 6, 18));
  // Coordinate 6 still counts as a centre when paired with a middle one. Only the pairs that fall
  // on a finder pattern are refused, such as (38, 6) below.
  EXPECT_TRUE(IsAlignmentCentre(7, 22, 6));
  EXPECT_TRUE(IsAlignmentCentre(7, 6, 22));
  EXPECT_FALSE(IsAlignmentCentre(7, 38, 6));

  ModuleMatrix m;
  LayFunctionPatterns(m, 2);
  // A dark function module carries both flags, a light one just kCellFunction. Going out from the
  // centre the colours are dark, light, dark.
  EXPECT_EQ(m.at(18, 18), kCellFunction | kCellFunctionDark);  // centre
  EXPECT_EQ(m.at(17, 18), kCellFunction);                      // ring
  EXPECT_EQ(m.at(16, 18), kCellFunction | kCellFunctionDark);  // outer ring
  EXPECT_EQ(m.at(18, 6), kCellFunction | kCellFunctionDark);   // timing, even position
  EXPECT_EQ(m.at(17, 6), kCellFunction);
}

// The cells the placement path visits are the codeword bits plus 0 to 7 remainder bits: this
// ties the function-pattern layout of every version to its codeword count.
TEST(PlacementPath, DataCellsHoldEveryCodewordBitOfEachVersion) {
  // The matrix is reused for all versions, so patterns left over from the previous one would upset
  // the counts.
  ModuleMatrix m;
  for (int v = 1; v <= kMaxVersion; ++v) {
    LayFunctionPatterns(m, v);
    int cells = 0;
    std::set<std::pair<int, int>> seen;
    WalkPlacementPath(m, SymbolSize(v), [&](int x, int y) {
      ++cells;
      seen.insert({x, y});
      // Returning true asks for the next cell.
      return true;
    });
    // Version 2, for instance, has 359 data cells for 44 codewords, which leaves 359 - 352 = 7.
    const int remainder = cells - 8 * TotalCodewords(v);
    EXPECT_GE(remainder, 0) << "version " << v;
    EXPECT_LE(remainder, 7) << "version " << v;
    // Equal sizes mean that no cell is visited twice.
    EXPECT_EQ(static_cast<int>(seen.size()), cells);
  }
}

TEST(PlacementPath, StartsAtTheBottomRightAndGoesUpThroughTheFirstColumnPair) {
  ModuleMatrix m;
  LayFunctionPatterns(m, 1);
  std::vector<std::pair<int, int>> first;
  WalkPlacementPath(m, 21, [&](int x, int y) {
    first.emplace_back(x, y);
    // False on the fourth cell ends the walk. The order is right column, left column, then one row
    // up.
    return first.size() < 4;
  });
  EXPECT_EQ(first, (std::vector<std::pair<int, int>>{{20, 20}, {19, 20}, {20, 19}, {19, 19}}));
}

TEST(FormatAndVersionWords, KnownWords) {
  EXPECT_EQ(FormatWord(kLevelM, 0), 0x5412u);
  EXPECT_EQ(FormatWord(kLevelL, 0), 0x77C4u);
  EXPECT_EQ(FormatWord(kLevelH, 7), 0x083Bu);
  // The version number stands in the bits above the low 12: 0x07C94 >> 12 is 7 and 0x28C69 >> 12
  // is 40.
  EXPECT_EQ(VersionWord(7), 0x07C94u);
  EXPECT_EQ(VersionWord(40), 0x28C69u);
  for (int level = 0; level < 4; ++level) EXPECT_EQ(LevelOfFormatIndicator(FormatLevelIndicator(level)), level);
}

TEST(FormatAndVersionWords, BitPositionsFillTheirReservedAreas) {
  const int n = SymbolSize(7);
  ModuleMatrix m;
  LayFunctionPatterns(m, 7);
  std::set<std::pair<int, int>> cells;
  for (int copy = 0; copy < 2; ++copy) {
    for (int bit = 0; bit < kFormatBits; ++bit) {
      const ModulePosition p = FormatBitPosition(bit, copy, n);
      // Exact equality asks for a reserved cell that is still light, so a format bit can land
      // neither on a data cell nor on a dark pattern module.
      EXPECT_EQ(m.at(p.x, p.y), kCellFunction) << "format bit " << bit << " copy " << copy;
      cells.insert({p.x, p.y});
    }
  }
  // Two copies of 15 bits; any shared position would make the set smaller.
  EXPECT_EQ(cells.size(), 30u);
  // Bits 8 to 14 of this copy run down to the bottom edge and start at n - 7, just below the dark
  // module at n - 8.
  EXPECT_EQ(FormatBitPosition(8, 1, n).y, n - 7);
  EXPECT_EQ(FormatBitPosition(14, 1, n).y, n - 1);
  EXPECT_EQ(FormatBitPosition(0, 1, n).x, n - 1);
  const ModulePosition top = VersionBitPosition(17, 1, n);
  EXPECT_EQ(top.x, n - 9);
  EXPECT_EQ(top.y, 5);
}

TEST(GaloisField, TablesAndProducts) {
  EXPECT_EQ(kGf.exp[0], 1);
  // The 255 nonzero elements repeat with that period, so the power 255 is 1 again.
  EXPECT_EQ(kGf.exp[255], 1);
  // The eighth power of 2 is 0x100, which 0x11D reduces to 0x1D.
  EXPECT_EQ(kGf.exp[8], 0x1D);
  // Zero is left out, as it has neither a logarithm nor an inverse.
  for (int v = 1; v < 256; ++v) {
    const auto value = static_cast<std::uint8_t>(v);
    EXPECT_EQ(kGf.exp[kGf.log[value]], v);
    EXPECT_EQ(kGf.Multiply(value, kGf.Inverse(value)), 1);
    EXPECT_EQ(kGf.Divide(kGf.Multiply(value, 0x53), 0x53), v);
  }
  // Counting the mismatches gives one failure message instead of up to 65536.
  int wrongProducts = 0;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const auto x = static_cast<std::uint8_t>(a);
      const auto y = static_cast<std::uint8_t>(b);
      wrongProducts += kGfProducts[x][y] != kGf.Multiply(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrongProducts, 0);
  EXPECT_EQ(GfMultiply(0x80, 2), 0x1D);
  // Zero has no logarithm, so this product cannot come from adding logarithms.
  EXPECT_EQ(GfMultiply(0, 0x53), 0);
  // GF(16) of the format code: alpha^4 = alpha + 1.
  EXPECT_EQ(kGf16.exp[4], 0x3);
  EXPECT_EQ(kGf16.Power(15), 1);
  for (int v = 1; v < 16; ++v)
    EXPECT_EQ(kGf16.Multiply(static_cast<std::uint8_t>(v), kGf16.Inverse(static_cast<std::uint8_t>(v))), 1);
}

TEST(GeneratorPolynomials, AvailableDegreesAndAKnownGenerator) {
  // The table holds logarithms and omits the leading 1, hence 7 entries for degree 7. The last one
  // is the product of all roots: 0 + 1 + ... + 6 = 21.
  const std::vector<std::uint8_t> g7(GeneratorLogCoefficients(7).begin(), GeneratorLogCoefficients(7).end());
  EXPECT_EQ(g7, (std::vector<std::uint8_t>{87, 229, 146, 149, 238, 102, 21}));
  for (int n : {7, 10, 13, 15, 16, 17, 18, 20, 30, 68})
    EXPECT_EQ(GeneratorLogCoefficients(n).size(), static_cast<std::size_t>(n));
  // A degree without a polynomial gives an empty list, which callers can test for.
  for (int n : {0, 8, 19, 21, 69}) EXPECT_TRUE(GeneratorLogCoefficients(n).empty()) << n;
}

TEST(Interleaving, PositionsArePermutationsOfTheSequence) {
  for (int v = 1; v <= kMaxVersion; ++v) {
    for (int level = 0; level < 4; ++level) {
      const CodewordLayout layout = CodewordLayoutOf(v, level);
      // One counter for each place in the sequence. If two codewords shared a place, its counter
      // would be 2 and another would stay 0.
      std::vector<int> hits(static_cast<std::size_t>(layout.totalCodewords), 0);
      for (int b = 0; b < layout.blockCount; ++b) {
        for (int i = 0; i < BlockDataCount(layout, b); ++i)
          ++hits[static_cast<std::size_t>(DataCodewordPosition(layout, b, i))];
        for (int i = 0; i < layout.ecPerBlock; ++i) ++hits[static_cast<std::size_t>(EcCodewordPosition(layout, b, i))];
      }
      EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), layout.totalCodewords) << v << "-" << level;
      const int last = layout.blockCount - 1;
      // The last block ends exactly where the data ends, so the offsets neither fall short nor run
      // over.
      EXPECT_EQ(BlockDataOffset(layout, last) + BlockDataCount(layout, last), layout.dataCodewords);
    }
  }
}

TEST(Alphanumeric, ValuesAndCharacters) {
  EXPECT_EQ(AlphanumericValue('0'), 0);
  EXPECT_EQ(AlphanumericValue('Z'), 35);
  EXPECT_EQ(AlphanumericValue(' '), 36);
  EXPECT_EQ(AlphanumericValue(':'), 44);
  // Lower case is not folded to upper case, and bytes above 0x7F are refused as well.
  EXPECT_EQ(AlphanumericValue('a'), -1);
  EXPECT_EQ(AlphanumericValue(0xB1), -1);
  for (int v = 0; v < kAlphanumericCount; ++v)
    EXPECT_EQ(AlphanumericValue(static_cast<unsigned char>(AlphanumericCharacter(v))), v);
  // Values run from 0 to 44, so 45 is the first one without a character.
  EXPECT_EQ(AlphanumericCharacter(45), '\0');
}

}  // namespace
}  // namespace symbol
