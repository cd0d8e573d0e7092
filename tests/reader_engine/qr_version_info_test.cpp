// The version information read from the working image: which copy is trusted, how many bit errors
// are corrected, and the sizes that carry none.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qr_symbol_fixture.h"
#include "reader_engine/image_probe.h"
#include "reader_engine/qr_version_info.h"
#include "symbol/format_version_info.h"

namespace reader_engine_test {
namespace {

using reader_engine::EngineWorkArea;

constexpr int kBesideC = 0;
constexpr int kBesideB = 1;
constexpr int kOrigin = 10;  // working-image pixel of module (0, 0)
constexpr int kPitch = 3;    // working-image pixels per module

// A symbol painted into the working image at kPitch pixels a module (dark pixels carry label 1),
// read back through the mapping of its grid.
class StatedVersionTest : public ::testing::Test {
 protected:
  StatedVersionTest()
      : block_(static_cast<std::size_t>(reader_engine::EngineWorkSize(160, 120))),
        area_(*reader_engine::LayOutWorkArea(block_, 160, 120)) {}

  void Paint(int version) {
    std::fill(area_.imagePlane.begin(), area_.imagePlane.end(), reader_engine::kLightPixel);
    symbol::CSymbolEncoder encoder;
    const auto symbol = EncodeSampled(encoder, symbol::kLevelM, version, "STATED SIZE");
    ASSERT_TRUE(symbol);
    for (int y = 0; y < symbol->dimension; ++y) {
      for (int x = 0; x < symbol->dimension; ++x) {
        if (symbol->modules[static_cast<std::size_t>(y * kModuleMatrixStride + x)] != 0) Module(x, y) = 1;
      }
    }
  }

  std::uint8_t& Module(int x, int y) { return area_.pixel(kOrigin + kPitch * x, kOrigin + kPitch * y); }

  // Flips `errors` of the bits of one copy of the version word.
  void Damage(int copy, int dimension, int errors) {
    for (int i = 0; i < errors; ++i) {
      const symbol::ModulePosition p = symbol::VersionBitPosition(i * 5 % symbol::kVersionBits, copy, dimension);
      std::uint8_t& pixel = Module(p.x, p.y);
      pixel = pixel == 1 ? reader_engine::kLightPixel : 1;
    }
  }

  int Read(int dimension) {
    const int far = kOrigin + kPitch * (dimension - 1);
    const auto mapping = reader_engine::ProjectiveMapping::Create(
        {.p00 = {kOrigin, kOrigin}, .pn0 = {far, kOrigin}, .p0n = {kOrigin, far}, .pnn = {far, far}}, dimension - 1);
    return mapping ? reader_engine::SampleStatedVersion(area_, *mapping, dimension) : -1;
  }

 private:
  std::vector<std::uint8_t> block_;
  EngineWorkArea area_;
};

TEST_F(StatedVersionTest, EveryVersionWithVersionInformationIsRead) {
  for (int version = 7; version <= 13; ++version) {
    Paint(version);
    EXPECT_EQ(Read(symbol::SymbolSize(version)), version) << version;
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
    Paint(10);
    Damage(kBesideB, 57, c.errorsBesideB);
    Damage(kBesideC, 57, c.errorsBesideC);
    EXPECT_EQ(Read(57), c.expected) << c.errorsBesideB << " " << c.errorsBesideC;
  }
}

TEST_F(StatedVersionTest, SizesWithoutVersionInformationAndBlankCopiesStateNothing) {
  Paint(6);
  EXPECT_EQ(Read(41), 0);
  Paint(13);
  EXPECT_EQ(Read(73), 0);
  // A light image: both copies all light, far from every version word.
  Paint(1);
  EXPECT_EQ(Read(57), 0);
}

}  // namespace
}  // namespace reader_engine_test
