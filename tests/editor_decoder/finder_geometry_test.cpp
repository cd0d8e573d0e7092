// Finder boundaries along rays, traced edges and their crossings.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "editor_decoder/finder_geometry.h"
#include "editor_decoder/qr_decoder.h"

namespace editor_decoder::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One finder pattern of 4-pixel modules with its top-left corner at (x0, y0) on a light image.
struct FinderImage {
  static constexpr int kModule = 4;
  int width, height, x0, y0;
  std::vector<std::uint8_t> pixels;
  CQrDecoder decoder;

  FinderImage(int w, int h, int left, int top)
      : width(w), height(h), x0(left), y0(top), pixels(static_cast<std::size_t>(w * h), 0) {
    for (int y = 0; y < 7 * kModule; ++y) {
      for (int x = 0; x < 7 * kModule; ++x) {
        const int ring = std::max(std::abs(x / kModule - 3), std::abs(y / kModule - 3));
        Set(x0 + x, y0 + y, ring != 2);
      }
    }
    decoder.image = pixels.data();
    decoder.width = width;
    decoder.height = height;
  }
  void Set(int x, int y, bool dark) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = dark;
  }
  PointF Centre() const { return {x0 + 3.5f * kModule, y0 + 3.5f * kModule}; }
};

TEST(FinderGeometry, RaysEndOnThePixelBoundaryOfTheDarkRing) {
  FinderImage f(60, 60, 10, 12);
  struct Case {
    float angle;
    PointF expected;
  } const cases[] = {
      {0, {38, 26}},            // right: index of the first light pixel
      {kPi, {10, 26}},          // left: index of the last dark pixel
      {kPi / 2, {24, 12}},      // up
      {3 * kPi / 2, {24, 40}},  // down
  };
  for (const Case& c : cases) {
    PointF boundary;
    ASSERT_TRUE(FinderEdge(f.decoder, f.Centre(), c.angle, boundary)) << c.angle;
    EXPECT_FLOAT_EQ(boundary.x, c.expected.x) << c.angle;
    EXPECT_FLOAT_EQ(boundary.y, c.expected.y) << c.angle;
  }
  PointF diagonal;
  ASSERT_TRUE(FinderEdge(f.decoder, f.Centre(), kPi / 6, diagonal));
  EXPECT_FLOAT_EQ(diagonal.x, 38);
}

TEST(FinderGeometry, RayFailsWhenTheLightRingReachesTheBorder) {
  FinderImage f(10 + 6 * FinderImage::kModule, 60, 10, 12);  // the outer ring's last column is cut off
  PointF boundary;
  EXPECT_TRUE(FinderEdge(f.decoder, f.Centre(), kPi, boundary));
  EXPECT_FALSE(FinderEdge(f.decoder, f.Centre(), 0, boundary));
}

TEST(FinderGeometry, TracedEdgesEndOnPixelBoundaries) {
  FinderImage f(60, 60, 10, 12);
  const PointF right = TraceEdge(f.decoder, f.Centre(), {38, 26}, TraceDirection::kForward);
  EXPECT_FLOAT_EQ(right.x, 38);  // one past the outermost dark column, as FinderEdge gives it
  EXPECT_FLOAT_EQ(right.y, 39);  // the last row of the edge
  const PointF bottom = TraceEdge(f.decoder, f.Centre(), {24, 40}, TraceDirection::kBackward);
  EXPECT_FLOAT_EQ(bottom.y, 40);
  EXPECT_FLOAT_EQ(bottom.x, 10);
  const PointF top = TraceEdge(f.decoder, f.Centre(), {24, 12}, TraceDirection::kForward);
  EXPECT_FLOAT_EQ(top.y, 12);
  EXPECT_FLOAT_EQ(top.x, 37);
}

TEST(FinderGeometry, EdgeLineHoldsThroughRoundedCorners) {
  FinderImage f(60, 60, 10, 12);
  // Blur rounds corners: the last pixels of the right edge fall back by one.
  for (const int y : {12, 13, 38, 39}) f.Set(37, y, false);
  EdgeLine line;
  ASSERT_TRUE(TraceEdgeLine(f.decoder, f.Centre(), {38, 26}, line));
  EXPECT_NEAR(line.a.x, 38, 0.3f);
  EXPECT_NEAR(line.b.x, 38, 0.3f);
  EXPECT_LT(line.a.y, 16);
  EXPECT_GT(line.b.y, 36);
}

TEST(FinderGeometry, LineCrossings) {
  PointF p;
  ASSERT_TRUE(IntersectLines({0, 0}, {10, 10}, {0, 10}, {10, 0}, p));
  EXPECT_FLOAT_EQ(p.x, 5);
  EXPECT_FLOAT_EQ(p.y, 5);
  ASSERT_TRUE(IntersectLines({3, 0}, {3, 9}, {0, 1}, {10, 2}, p));  // one vertical
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 1.3f);
  EXPECT_FALSE(IntersectLines({3, 0}, {3, 9}, {5, 1}, {5, 2}, p));    // both vertical
  EXPECT_FALSE(IntersectLines({0, 0}, {10, 5}, {0, 3}, {10, 8}, p));  // parallel
}

}  // namespace
}  // namespace editor_decoder::test
