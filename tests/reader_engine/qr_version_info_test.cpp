// The version information read from a sampled matrix: which copy is trusted, how many bit errors
// are corrected, and the sizes that carry none.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qr_symbol_fixture.h"
#include "reader_engine/qr_version_info.h"
#include "symbol/format_version_info.h"

namespace reader_engine_test {
namespace {

using reader_engine::EngineWorkArea;

class StatedVersionTest : public ::testing::Test {
 protected:
  StatedVersionTest() : block_(static_cast<std::size_t>(reader_engine::EngineWorkSize(160, 120))) {}

  // The encoder's symbol of `version` in the work area's module matrix.
  EngineWorkArea Sampled(int version) {
    const EngineWorkArea area = *reader_engine::LayOutWorkArea(block_, 160, 120);
    symbol::CSymbolEncoder encoder;
    const auto symbol = EncodeSampled(encoder, symbol::kLevelM, version, "STATED SIZE");
    EXPECT_TRUE(symbol);
    std::copy(symbol->modules.begin(), symbol->modules.end(), area.moduleMatrix.begin());
    return area;
  }

  // Flips the first `errors` bits of one copy of the version word.
  static void Damage(const EngineWorkArea& area, int copy, int dimension, int errors) {
    for (int bit = 0; bit < errors; ++bit) {
      const symbol::ModulePosition p = symbol::VersionBitPosition(bit * 5 % symbol::kVersionBits, copy, dimension);
      area.module(p.y, p.x) ^= 1;
    }
  }

 private:
  std::vector<std::uint8_t> block_;
};

constexpr int kBesideC = 0;
constexpr int kBesideB = 1;

TEST_F(StatedVersionTest, EveryVersionWithVersionInformationIsRead) {
  for (int version = 7; version <= 13; ++version) {
    EXPECT_EQ(reader_engine::ReadStatedVersion(Sampled(version), 17 + 4 * version), version) << version;
  }
}

TEST_F(StatedVersionTest, CopiesWithUpToThreeErrorsAreCorrectedAndAWornCopyFallsBackToTheOther) {
  struct Case {
    int errorsBesideB;
    int errorsBesideC;
    int expected;
  };
  const Case cases[] = {{3, 0, 10}, {0, 3, 10}, {3, 3, 10}, {4, 0, 10}, {0, 4, 10}, {4, 4, 0}, {6, 5, 0}};
  for (const Case& c : cases) {
    const EngineWorkArea area = Sampled(10);
    Damage(area, kBesideB, 57, c.errorsBesideB);
    Damage(area, kBesideC, 57, c.errorsBesideC);
    EXPECT_EQ(reader_engine::ReadStatedVersion(area, 57), c.expected) << c.errorsBesideB << " " << c.errorsBesideC;
  }
}

TEST_F(StatedVersionTest, SizesWithoutVersionInformationAndBlankCopiesStateNothing) {
  EXPECT_EQ(reader_engine::ReadStatedVersion(Sampled(6), 41), 0);
  EXPECT_EQ(reader_engine::ReadStatedVersion(Sampled(13), 73), 0);
  // A blank matrix: both copies all light, far from every version word.
  std::vector<std::uint8_t> blank(static_cast<std::size_t>(reader_engine::EngineWorkSize(160, 120)));
  EXPECT_EQ(reader_engine::ReadStatedVersion(*reader_engine::LayOutWorkArea(blank, 160, 120), 57), 0);
}

}  // namespace
}  // namespace reader_engine_test
