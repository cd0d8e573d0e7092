// Format and version information read through damage: which copy is used and what happens when
// neither can be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_decoder/binarisation.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/symbol_candidates.h"
#include "symbol/format_version_info.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

// Flips `count` bits of one copy of the format (or version) information.
void DamageFormat(EncodedSymbol& s, int copy, int count) {
  // Takes every second bit, so a count of 3 flips bits 0, 2 and 4. The 15 format bits allow a
  // count of at most 8. Flipping is an exclusive or, so damaging the same copy again would restore
  // it.
  for (int bit = 0; bit < count; ++bit) {
    const symbol::ModulePosition p = symbol::FormatBitPosition(2 * bit, copy, s.size);
    s.modules.at(p.x, p.y) ^= 1;
  }
}

void DamageVersion(EncodedSymbol& s, int copy, int count) {
  // Steps by five from bit 1, so a count of 3 flips bits 1, 6 and 11. With 18 version bits the
  // count can be at most 4.
  for (int bit = 0; bit < count; ++bit) {
    const symbol::ModulePosition p = symbol::VersionBitPosition(5 * bit + 1, copy, s.size);
    s.modules.at(p.x, p.y) ^= 1;
  }
}

// The symbol candidates found on a plain rendering at 4 pixels per module.
std::vector<SymbolCandidate> CandidatesOf(const EncodedSymbol& s) {
  const RenderedImage image = RenderMatrix(s.modules, s.size, {.rotationDegrees = 5});
  std::vector<std::uint8_t> bilevel(image.grey.size());
  ThresholdGlobal(image.grey, 127, bilevel);
  CQrDecoder decoder;
  decoder.image = bilevel.data();
  decoder.width = image.width;
  decoder.height = image.height;
  // A symbol needs three finders. An empty result therefore means either too few finders or no
  // accepted candidate.
  if (ScanFinders(decoder) < 3) return {};
  FindSymbols(decoder);
  return decoder.symbols;
}

constexpr symbol::EcLevel kLevel = symbol::kLevelQ;

TEST(FormatInfoReading, TwoWrongBitsAreReadFromTheFirstCopy) {
  EncodedSymbol s = EncodeForTest("FORMAT", kLevel, 3);
  DamageFormat(s, 0, 2);
  // Five wrong bits rule this copy out, so the level checked below must come from the first one.
  DamageFormat(s, 1, 5);  // the second copy could not help
  const std::vector<SymbolCandidate> found = CandidatesOf(s);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].level, kLevel);
  EXPECT_EQ(found[0].version, 3);
}

TEST(FormatInfoReading, ThreeWrongBitsFallBackToTheSecondCopy) {
  EncodedSymbol s = EncodeForTest("FORMAT", kLevel, 3);
  DamageFormat(s, 0, 3);
  ASSERT_EQ(CandidatesOf(s).size(), 1u);
  EXPECT_EQ(CandidatesOf(s)[0].level, kLevel);
  // The damage adds up on the same symbol: the first copy still has its three wrong bits. With
  // both unreadable, no candidate is listed at all.
  DamageFormat(s, 1, 3);
  EXPECT_TRUE(CandidatesOf(s).empty());
}

TEST(VersionInfoReading, EitherCopyGivesTheVersion) {
  for (const int damaged : {0, 1}) {
    // Encoded anew in each pass, so only one copy is damaged at a time. Symbols carry version
    // information only from version 7 on.
    EncodedSymbol s = EncodeForTest("VERSION", kLevel, 17);
    DamageVersion(s, damaged, 3);
    const std::vector<SymbolCandidate> found = CandidatesOf(s);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].version, 17);
  }
}

TEST(VersionInfoReading, BothCopiesDamagedFallsBackToTheEstimate) {
  EncodedSymbol s = EncodeForTest("VERSION", kLevel, 17);
  DamageVersion(s, 0, 3);
  DamageVersion(s, 1, 3);
  std::string text;
  // Unlike lost format information, this does not end the reading. Decoding through to the text
  // shows that the estimated version was good enough to read the symbol.
  ASSERT_EQ(DecodeRendered(RenderMatrix(s.modules, s.size, {}), text), DecodeOk);
  EXPECT_EQ(text, "VERSION");
}

}  // namespace
}  // namespace editor_decoder::test
