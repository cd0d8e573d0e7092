// The locator's arithmetic pieces: dimension snapping and the projective mapping of the sampler.

#include <gtest/gtest.h>

#include <vector>

#include "reader_engine/engine_work_area.h"
#include "reader_engine/projective_mapping.h"
#include "reader_engine/qr_dimension.h"
#include "reader_engine/qr_sampler.h"

namespace reader_engine {
namespace {

// Valid sizes are 17 + 4 x version, from 21 to 69. A count of 23 lies halfway between 21 and 25
// and goes up, while 71, halfway to 73, leaves the range and gives 0. At the lower end 18 is still
// taken as 21, but 17 is not.
TEST(QrLocatorGeometry, DimensionSnapsToTheNearestVersion) {
  const struct {
    int counted;
    int dimension;
  } cases[] = {{0, 0},   {17, 0},  {18, 21}, {20, 21}, {21, 21}, {22, 21}, {23, 25},  // halfway rounds up
               {26, 25}, {27, 29}, {45, 45}, {67, 69}, {69, 69}, {70, 69}, {71, 0},  {73, 0}, {90, 0}};
  for (const auto& c : cases) EXPECT_EQ(SnapDimension(c.counted), c.dimension) << c.counted;
}

TEST(QrLocatorGeometry, MappingHitsTheCornersAndTheCentre) {
  const QuadCorners square{{10, 10}, {110, 10}, {10, 110}, {110, 110}};
  const auto mapping = ProjectiveMapping::Create(square, 10);
  ASSERT_TRUE(mapping);
  // The corners are 100 pixels apart over 10 grid steps, so grid 5 lies at 10 + 5 x 10 = 60 and
  // grid 7 at 80.
  EXPECT_EQ(mapping->Map(5, 5)->x, 60);
  EXPECT_EQ(mapping->Map(3, 7)->y, 80);
  const QuadCorners skewed{{20, 15}, {140, 30}, {10, 100}, {150, 130}};
  const auto perspective = ProjectiveMapping::Create(skewed, 20);
  ASSERT_TRUE(perspective);
  // The far corners belong to grid index 20, not 21: the mapping joins points 20 steps apart.
  for (const auto& [grid, corner] :
       {std::pair{std::pair{0, 0}, skewed.p00}, std::pair{std::pair{20, 0}, skewed.pn0},
        std::pair{std::pair{0, 20}, skewed.p0n}, std::pair{std::pair{20, 20}, skewed.pnn}}) {
    const auto p = perspective->Map(grid.first, grid.second);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, corner.x, 1);
    EXPECT_NEAR(p->y, corner.y, 1);
  }
}

TEST(QrLocatorGeometry, MappingRefusesTermsThatWouldOverflow) {
  // Determinant 1 with corners a million pixels apart: perspective terms near 2^50.
  EXPECT_FALSE(ProjectiveMapping::Create({{0, 0}, {711559, -1027573}, {711560, -1030408}, {711104, 262353}}, 20));
  // A width of 2^21 pixels is refused even without extreme perspective corners, and so is a grid
  // of zero steps.
  EXPECT_FALSE(ProjectiveMapping::Create({{0, 0}, {1 << 21, 0}, {0, 100}, {100, 100}}, 20));
  EXPECT_FALSE(ProjectiveMapping::Create({{0, 0}, {100, 0}, {0, 100}, {100, 100}}, 0));
}

TEST(QrLocatorGeometry, SamplerRefusesDegenerateCornersAndLeavesOutsidePointsLight) {
  std::vector<std::uint8_t> block(static_cast<std::size_t>(EngineWorkSize(40, 40)));
  const EngineWorkArea area = *LayOutWorkArea(block, 40, 40);
  std::fill(area.imagePlane.begin(), area.imagePlane.end(), std::uint8_t{0});  // all dark
  EXPECT_EQ(SampleQuad(area, {{5, 5}, {30, 5}, {55, 5}, {70, 5}}, 20), 0);     // collinear
  // Clears the matrix so that the modules checked below can only come from the next call.
  std::fill(area.moduleMatrix.begin(), area.moduleMatrix.end(), std::uint8_t{0});
  // Half of the grid maps beyond the 80 x 80 working image.
  const int dark = SampleQuad(area, {{10, 10}, {150, 10}, {10, 70}, {150, 70}}, 20);
  EXPECT_GT(dark, 0);
  EXPECT_LT(dark, 21 * 21);
  // The first index is the row: module (0, 0) maps to (10, 10) inside the image, while (0, 20)
  // maps to (150, 10), beyond its right edge, and must read light.
  EXPECT_EQ(area.module(0, 0), 1);
  EXPECT_EQ(area.module(0, 20), 0);
  EXPECT_EQ(SampleQuad(area, {{10, 10}, {70, 10}, {10, 70}, {70, 70}}, 70), 0);  // beyond the matrix
}

}  // namespace
}  // namespace reader_engine
