/*
 * Takes symbols from the project's own encoder, sampled into a module matrix, and checks that the
 * decoder gives the text back. Some tests compare inner stages with the encoder's: the function
 * modules and the codeword sequence. Others overwrite format, version or data modules between
 * encoding and decoding, to pin down which parts the decoder relies on and what it can repair.
 */
#include "reader_engine/qr_matrix_decoder.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "qr_symbol_fixture.h"
#include "reader_engine/codeword_reader.h"
#include "reader_engine/qr_matrix.h"
#include "symbol/format_version_info.h"
#include "symbol/function_patterns.h"
#include "symbol/version_table.h"

namespace reader_engine {
namespace {

using reader_engine_test::DecoderBuffers;
using reader_engine_test::EncodeSampled;
using reader_engine_test::SampledSymbol;

// Whole tokens of a mixed content (digits, capitals, lower case, a kanji) up to `capacity` bytes,
// so the encoder uses several modes and never splits a double-byte character.
std::string MixedText(std::size_t capacity) {
  static constexpr std::string_view kTokens[] = {"Glyph ",   "0123456789", " HTTP://A.B/",
                                                 "\x93\x5F", "x@y;",       "ABCDEFGH"};
  std::string text;
  for (std::size_t i = 0;; ++i) {
    const std::string_view token = kTokens[i % std::size(kTokens)];
    // Stops at the first token that does not fit, without trying a shorter one. A capacity of 20
    // takes 6 + 10 bytes and stops before the 12-byte token; a capacity below 6 gives an empty
    // text.
    if (text.size() + token.size() > capacity) return text;
    text += token;
  }
}

bool Decode(SampledSymbol& sampled, DecoderBuffers& buffers) {
  return DecodeQrMatrix(buffers.records, sampled.modules, sampled.dimension, buffers.Text1(), buffers.Text2());
}

// A failed ASSERT leaves only this helper, so the calling test carries on after it. Each call
// decodes into fresh buffers, so no text from an earlier decode can satisfy the comparison.
void ExpectDecodesTo(SampledSymbol& sampled, std::string_view text) {
  DecoderBuffers buffers;
  ASSERT_TRUE(Decode(sampled, buffers));
  EXPECT_EQ(buffers.Text1View(), text);
}

TEST(QrMatrixDecoderTest, DecodesEveryVersionAndLevel) {
  symbol::CSymbolEncoder encoder;
  for (int version = 1; version <= kMaxReaderVersion; ++version) {
    for (const symbol::EcLevel level : symbol::kEcLevels) {
      // The byte-mode header takes at most three codewords; what the modes save is left as room.
      const std::string text = MixedText(static_cast<std::size_t>(symbol::DataCodewords(version, level) - 4));
      auto sampled = EncodeSampled(encoder, level, version, text);
      ASSERT_TRUE(sampled) << version << "-" << level;
      DecoderBuffers buffers;
      ASSERT_TRUE(Decode(*sampled, buffers)) << version << "-" << level << " mask " << encoder.mask();
      EXPECT_EQ(buffers.Text1View(), text) << version << "-" << level;
      EXPECT_EQ(buffers.Text2View(), "");
    }
  }
}

// A decoder that took the mask off in place, or corrected modules in the matrix, would fail here.
TEST(QrMatrixDecoderTest, LeavesTheModuleMatrixAsSampled) {
  symbol::CSymbolEncoder encoder;
  auto sampled = EncodeSampled(encoder, symbol::kLevelM, 7, "unchanged");
  ASSERT_TRUE(sampled);
  const auto before = sampled->modules;
  DecoderBuffers buffers;
  ASSERT_TRUE(Decode(*sampled, buffers));
  EXPECT_EQ(sampled->modules, before);
}

// The matrix handed over holds no symbol, so the function areas have to follow from the dimension
// alone. They are compared module by module with the flag the encoder's layout sets.
TEST(QrMatrixDecoderTest, FunctionModulesAreThoseTheEncoderLays) {
  for (int version = 1; version <= kMaxReaderVersion; ++version) {
    symbol::ModuleMatrix layout;
    symbol::LayFunctionPatterns(layout, version);
    SampledSymbol blank;
    QrMatrix matrix;
    const int n = symbol::SymbolSize(version);
    ASSERT_TRUE(SetUpQrMatrix(matrix, blank.modules, n));
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        ASSERT_EQ(IsFunctionModule(matrix, x, y), (layout.at(x, y) & symbol::kCellFunction) != 0)
            << "version " << version << " (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(QrMatrixDecoderTest, ReadsTheEncodersCodewordSequenceUnderEveryMask) {
  symbol::CSymbolEncoder encoder;
  int masksSeen = 0;
  for (int version = 1; version <= kMaxReaderVersion; ++version) {
    auto sampled = EncodeSampled(encoder, symbol::kEcLevels[static_cast<std::size_t>(version % 4)], version,
                                 MixedText(static_cast<std::size_t>(version * 9)));
    ASSERT_TRUE(sampled);
    QrMatrix matrix;
    ASSERT_TRUE(SetUpQrMatrix(matrix, sampled->modules, sampled->dimension));
    // The mask comes straight from the encoder, so this test does not depend on decoding the
    // format information.
    matrix.mask = encoder.mask();
    masksSeen |= 1 << encoder.mask();
    std::vector<std::uint8_t> codewords(static_cast<std::size_t>(matrix.totalCodewords));
    ReadCodewords(matrix, codewords);
    EXPECT_TRUE(std::ranges::equal(codewords, encoder.codewordSequence())) << version;
  }
  // The encoder picks the mask itself, so the sweep has to show that it met at least four
  // different ones; each sets its own bit in masksSeen.
  EXPECT_GE(std::popcount(static_cast<unsigned>(masksSeen)), 4);
}

// Writes a 15-bit word (format mask included) into one copy.
void WriteFormatCopy(SampledSymbol& sampled, int copy, std::uint32_t word) {
  // Bit 0 is the lowest bit of the word, and its module comes from the same position table for
  // either copy.
  for (int i = 0; i < symbol::kFormatBits; ++i) {
    const symbol::ModulePosition p = symbol::FormatBitPosition(i, copy, sampled.dimension);
    sampled.at(p.x, p.y) = (word >> i) & 1;
  }
}

// The true word with four bits flipped, chosen four or more bits away from every format word.
std::uint32_t Undecodable(std::uint32_t word) {
  // 0xF is the smallest number with four bits set, so no pattern is missed by starting there.
  for (std::uint32_t pattern = 0xF; pattern < (1u << 15); ++pattern) {
    if (std::popcount(pattern) != 4) continue;
    bool far = true;
    for (int level = 0; level < 4 && far; ++level) {
      // Four flips alone are not enough. Format words differ in at least seven bits, so flipping
      // four of seven differing bits leaves another word only three away, which the decoder would
      // accept as that word.
      for (int mask = 0; mask < 8 && far; ++mask)
        far = std::popcount((word ^ pattern) ^ symbol::FormatWord(level, mask)) >= 4;
    }
    if (far) return word ^ pattern;
  }
  // Reached only if no pattern qualifies; the copy then stays readable, and the test that expects
  // a refusal fails instead of passing unnoticed.
  return word;
}

TEST(QrMatrixDecoderTest, FallsBackToTheFirstFormatCopy) {
  symbol::CSymbolEncoder encoder;
  auto sampled = EncodeSampled(encoder, symbol::kLevelQ, 3, "first copy");
  ASSERT_TRUE(sampled);
  const std::uint32_t word = symbol::FormatWord(symbol::kLevelQ, encoder.mask());
  WriteFormatCopy(*sampled, 1, Undecodable(word));
  ExpectDecodesTo(*sampled, "first copy");

  // Copy 1 is still spoilt from above, so now neither copy can be read; the decode must fail and
  // leave no text.
  WriteFormatCopy(*sampled, 0, Undecodable(word));
  DecoderBuffers buffers;
  EXPECT_FALSE(Decode(*sampled, buffers));
  EXPECT_EQ(buffers.Text1View(), "");
}

TEST(QrMatrixDecoderTest, PrefersTheSecondFormatCopy) {
  symbol::CSymbolEncoder encoder;
  auto sampled = EncodeSampled(encoder, symbol::kLevelL, 2, "second copy");
  ASSERT_TRUE(sampled);
  // A first copy that decodes cleanly to another level must not be consulted.
  WriteFormatCopy(*sampled, 0, symbol::FormatWord(symbol::kLevelH, (encoder.mask() + 1) % 8));
  ExpectDecodesTo(*sampled, "second copy");
}

TEST(QrMatrixDecoderTest, IgnoresTheVersionInformation) {
  symbol::CSymbolEncoder encoder;
  auto sampled = EncodeSampled(encoder, symbol::kLevelM, 9, "version blocks");
  ASSERT_TRUE(sampled);
  // Flips every bit of both copies, so neither agrees with the true version any more. Decoding
  // still has to work, which means the version is taken from the dimension.
  for (int bit = 0; bit < symbol::kVersionBits; ++bit) {
    for (const int copy : {0, 1}) {
      const symbol::ModulePosition p = symbol::VersionBitPosition(bit, copy, sampled->dimension);
      sampled->at(p.x, p.y) ^= 1;
    }
  }
  ExpectDecodesTo(*sampled, "version blocks");
}

TEST(QrMatrixDecoderTest, CorrectsAStainOnTheData) {
  symbol::CSymbolEncoder encoder;
  auto sampled = EncodeSampled(encoder, symbol::kLevelH, 4, "stained but readable");
  ASSERT_TRUE(sampled);
  // Darkens a 5 x 5 block in the 33-module symbol, clear of the finder, timing and alignment
  // patterns, so only codeword modules are hit and error correction has to restore them.
  for (int y = 12; y < 17; ++y) {
    for (int x = 12; x < 17; ++x) sampled->at(x, y) = 1;
  }
  ExpectDecodesTo(*sampled, "stained but readable");
}

TEST(QrMatrixDecoderTest, RejectsDimensionsOutsideVersions1To13) {
  symbol::CSymbolEncoder encoder;
  auto sampled = EncodeSampled(encoder, symbol::kLevelM, 1, "21");
  ASSERT_TRUE(sampled);
  DecoderBuffers buffers;
  // The matrix itself holds a good 21-module symbol, so only the dimension can cause the refusal:
  // 17 is one step below version 1, 22 is no valid size, and 73 and 177 belong to versions 14 and
  // 40.
  for (const int dimension : {0, 17, 22, 73, 177, -21}) {
    EXPECT_FALSE(DecodeQrMatrix(buffers.records, sampled->modules, dimension, buffers.Text1(), buffers.Text2()))
        << dimension;
  }
}

TEST(QrMatrixDecoderTest, ABlankMatrixDecodesToNothing) {
  SampledSymbol blank;
  DecoderBuffers buffers;
  // Steps through the thirteen accepted sizes, so the refusal cannot come from the dimension
  // check.
  for (int dimension = 21; dimension <= 69; dimension += 4) {
    blank.dimension = dimension;
    EXPECT_FALSE(Decode(blank, buffers)) << dimension;
  }
}

}  // namespace
}  // namespace reader_engine
