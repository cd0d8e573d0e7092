// Labelling, contour tracing and contour analysis on small binary images drawn straight into the
// working image.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "reader_engine/blob_labelling.h"
#include "reader_engine/contour_analysis.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/nested_contour_table.h"

namespace reader_engine {
namespace {

constexpr int kFrameWidth = 80;  // working image 160 x 120
constexpr int kFrameHeight = 60;
constexpr std::int32_t kThreshold = 120;

class BlobLabelling : public ::testing::Test {
 protected:
  BlobLabelling()
      : block_(static_cast<std::size_t>(EngineWorkSize(kFrameWidth, kFrameHeight))),
        area_(*LayOutWorkArea(block_, kFrameWidth, kFrameHeight)) {
    std::fill(area_.imagePlane.begin(), area_.imagePlane.end(), std::uint8_t{255});
    area_.header->threshold = kThreshold;
    area_.header->thresholdBias = 0;
  }

  void Fill(int x0, int y0, int width, int height, std::uint8_t value = 0) {
    for (int y = y0; y < y0 + height; ++y)
      for (int x = x0; x < x0 + width; ++x) area_.pixel(x, y) = value;
  }
  // Dark square ring: outer side `outer`, wall `wall`.
  void Ring(int x0, int y0, int outer, int wall) {
    Fill(x0, y0, outer, outer);
    Fill(x0 + wall, y0 + wall, outer - 2 * wall, outer - 2 * wall, 255);
  }
  // Single-pixel specks along the bottom, far from everything else.
  void Specks(int count) {
    for (int i = 0; i < count; ++i) area_.pixel(4 + (i % 50) * 3, 100 + (i / 50) * 3) = 0;
  }
  const BlobRecord& Blob(int label) const { return area_.blobTable[static_cast<std::size_t>(label)]; }
  int LabelAt(int x, int y) const { return area_.pixel(x, y); }

  std::vector<std::uint8_t> block_;
  EngineWorkArea area_;
};

TEST_F(BlobLabelling, SolidSquareIsOneCompactBlobWithoutTableEntry) {
  Fill(20, 20, 20, 20);
  Specks(5);
  ASSERT_TRUE(LabelBlobs(area_));
  EXPECT_EQ(area_.header->blobCount, 7);  // six labels, plus one
  const int label = LabelAt(30, 30);
  EXPECT_EQ(LabelAt(20, 20), label);
  EXPECT_EQ(Blob(label).pointCount, 76);
  EXPECT_TRUE(IsCompactClass(Blob(label).shapeClass)) << Blob(label).shapeClass;
  EXPECT_EQ(Blob(label).cx, 30);  // centroid of the contour of columns 20 ... 39, rounded
  EXPECT_EQ(Blob(label).cy, 30);
  EXPECT_EQ(area_.header->nestedContourCount, 0);
  const int speck = LabelAt(4, 100);
  EXPECT_EQ(Blob(speck).pointCount, 1);  // an isolated speck is counted but not analysed
  EXPECT_EQ(Blob(speck).shapeClass, kShapeUnclassified);
}

TEST_F(BlobLabelling, RingRegistersItsHolesOnce) {
  Ring(10, 10, 21, 3);   // one hole
  Fill(60, 10, 30, 21);  // a block with two holes
  Fill(63, 13, 9, 15, 255);
  Fill(78, 13, 9, 15, 255);
  Specks(4);
  ASSERT_TRUE(LabelBlobs(area_));
  const NestedContourTable table(area_);
  ASSERT_EQ(table.size(), 2);
  EXPECT_EQ(table.at(0).label, LabelAt(10, 10));
  EXPECT_EQ(table.at(0).holeCount, 1);
  EXPECT_EQ(table.at(1).label, LabelAt(60, 10));
  EXPECT_EQ(table.at(1).holeCount, 2);
  // Every light pixel has been visited, the holes included.
  EXPECT_EQ(area_.pixel(20, 20), 254);
}

TEST_F(BlobLabelling, HoleOfARingTooSmallForAFinderMakesItsClassWrongHole) {
  Ring(10, 10, 6, 1);  // outer contour of 20 points
  Specks(5);
  ASSERT_TRUE(LabelBlobs(area_));
  EXPECT_EQ(area_.header->nestedContourCount, 0);
  EXPECT_EQ(Blob(LabelAt(10, 10)).shapeClass, kShapeCompactWrongHole);
}

TEST_F(BlobLabelling, ThinLineIsABar) {
  Fill(30, 40, 40, 1);
  Specks(5);
  ASSERT_TRUE(LabelBlobs(area_));
  const BlobRecord& line = Blob(LabelAt(30, 40));
  EXPECT_EQ(area_.header->barCount, 1);
  EXPECT_NEAR(line.shapeClass, 20, 1);
  EXPECT_EQ(line.corners[0].x + line.corners[0].y, 30 + 40);  // end points, the smaller x + y first
  EXPECT_EQ(line.corners[1].x, 69);
}

TEST_F(BlobLabelling, PixelTouchingTheBorderIsLabelled) {
  Fill(0, 0, 3, 3);  // the border row and column become light
  Specks(5);
  ASSERT_TRUE(LabelBlobs(area_));
  EXPECT_EQ(area_.pixel(0, 0), 254);
  EXPECT_LT(area_.pixel(1, 1), 254);
}

TEST_F(BlobLabelling, ContourTooLongToStoreIsNotAnalysed) {
  // A comb whose outer contour runs well past 512 points.
  Fill(10, 10, 140, 4);
  for (int x = 10; x < 150; x += 4) Fill(x, 14, 2, 30);
  Specks(5);
  ASSERT_TRUE(LabelBlobs(area_));
  const BlobRecord& comb = Blob(LabelAt(10, 10));
  EXPECT_EQ(comb.shapeClass, kShapeUnclassified);
  EXPECT_EQ(comb.cx, 0);
  EXPECT_EQ(comb.cy, 0);
  EXPECT_EQ(LabelAt(146, 43), LabelAt(10, 10));  // the trace still labelled the whole contour
}

TEST_F(BlobLabelling, TooManyOrTooFewBlobsFailAndRaiseTheBias) {
  for (int specks : {253, 5}) {
    std::fill(area_.imagePlane.begin(), area_.imagePlane.end(), std::uint8_t{255});
    area_.header->thresholdBias = 0;
    Specks(specks);
    EXPECT_FALSE(LabelBlobs(area_)) << specks;
    EXPECT_EQ(area_.header->thresholdBias, kThreshold >> 3) << specks;
  }
  std::fill(area_.imagePlane.begin(), area_.imagePlane.end(), std::uint8_t{255});
  Specks(252);
  EXPECT_TRUE(LabelBlobs(area_));
}

TEST(ContourAnalysis, IntegerSquareRoot) {
  for (std::int64_t v : {0LL, 1LL, 2LL, 3LL, 4LL, 99LL, 100LL, 101LL, 2147395600LL, 2147395601LL}) {
    const std::int64_t r = IntegerSqrt(v);
    EXPECT_LE(r * r, v);
    EXPECT_GT((r + 1) * (r + 1), v);
  }
}

}  // namespace
}  // namespace reader_engine
