// The caller's block: its size formula, the order and bounds of the regions, and the validation
// of the persistent values a fresh or stale block carries.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {
namespace {

TEST(EngineWorkArea, SizeFormulaAndItsLimits) {
  // The design's 4 x (w x h + 15394), then the further attempts' tables, their working image and
  // 4 bytes per tile of 8 x 8 working pixels.
  EXPECT_EQ(EngineWorkSize(160, 120), 138376 + 4 * 160 * 120 + 4 * 40 * 30);
  EXPECT_EQ(EngineWorkSize(1, 1), 4 * (1 + 15394) + 4 + 4);
  EXPECT_EQ(EngineWorkSize(0, 120), 0);
  EXPECT_EQ(EngineWorkSize(160, -1), 0);
  EXPECT_EQ(EngineWorkSize(40000, 40000), 0);  // would not fit an int32
}

TEST(EngineWorkArea, RegionsLieInOrderInsideTheBlock) {
  for (std::size_t misalignment : {0, 1, 3}) {
    std::vector<std::uint8_t> storage(static_cast<std::size_t>(EngineWorkSize(160, 120)) + misalignment);
    const std::span<std::uint8_t> block = std::span(storage).subspan(misalignment);
    const auto area = LayOutWorkArea(block, 160, 120);
    ASSERT_TRUE(area) << misalignment;
    const auto* begin = block.data();
    const auto* end = block.data() + block.size();
    auto at = [](const void* p) { return static_cast<const std::uint8_t*>(p); };
    // clang-format off
    const std::uint8_t* regions[] = {
        at(area->header),
        area->moduleMatrix.data(),
        at(area->result),
        at(area->cardLocator.data()),
        at(area->qrGeometry),
        at(area->qrDecoder.data()),
        area->imagePlane.data(),
        at(area->contourBuffer.data()),
        at(area->blobTable.data()),
        at(area->texts.data()),
        area->attemptScratch.data(),
    };
    // clang-format on
    for (std::size_t i = 1; i < std::size(regions); ++i) EXPECT_LT(regions[i - 1], regions[i]) << i;
    EXPECT_GE(regions[0], begin);
    EXPECT_LE(area->attemptScratch.data() + area->attemptScratch.size(), end);
    EXPECT_EQ(area->attemptScratch.size(), FurtherAttemptScratchBytes(160, 120));
    EXPECT_EQ(area->imagePlane.size(), 4u * 160 * 120);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(area->header) % alignof(EngineHeader), 0u);
    EXPECT_EQ(area->width(), 320);
    EXPECT_EQ(area->height(), 240);
  }
}

TEST(EngineWorkArea, RefusesABlockSmallerThanItsSize) {
  std::vector<std::uint8_t> storage(static_cast<std::size_t>(EngineWorkSize(160, 120)) - 1);
  EXPECT_FALSE(LayOutWorkArea(storage, 160, 120));
  EXPECT_FALSE(LayOutWorkArea({}, 160, 120));
}

TEST(EngineWorkArea, PersistentValuesAreBroughtIntoRange) {
  struct Case {
    std::int32_t bias;
    double gamma;
    std::int32_t hint;
    std::int32_t wantBias;
    double wantGamma;
    std::int32_t wantHint;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const Case cases[] = {
      {0, 1.0, 1, 0, 1.0, 1},          // valid values stay
      {-255, 0.55, 3, -255, 0.55, 3},  // range ends are valid
      {129, 1.3, 2, 0, 1.0, 2},        // a bias out of range resets gamma too
      {-256, 1.3, 0, 0, 1.0, 0},
      {77, 1.46, 4, 77, 1.0, 0},  // a garbage bias inside the range is used as it is
      {5, nan, -1, 5, 1.0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EngineHeader header{};
    header.thresholdBias = c.bias;
    header.gamma = c.gamma;
    header.symbologyHint = c.hint;
    BringPersistentValuesIntoRange(header);
    EXPECT_EQ(header.thresholdBias, c.wantBias) << c.bias;
    EXPECT_EQ(header.gamma, c.wantGamma) << c.bias;
    EXPECT_EQ(header.symbologyHint, c.wantHint) << c.bias;
  }
}

TEST(EngineWorkArea, AFreshBlockHasNoMeanYet) {
  EngineHeader header{};
  header.meanCode = -97;  // garbage that looks like a mean
  BringPersistentValuesIntoRange(header);
  EXPECT_EQ(header.meanCode, 0);
  header.meanCode = -97;  // a mean computed in a call on this block
  BringPersistentValuesIntoRange(header);
  EXPECT_EQ(header.meanCode, -97);
}

}  // namespace
}  // namespace reader_engine
