// Run tests across finder patterns, the collection of finder centres, and the rounding and
// angle conventions the geometry shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"

namespace editor_decoder::test {
namespace {

// A bilevel image held by its test, with finder patterns drawn into it.
struct Canvas {
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}

  int width;
  int height;
  std::vector<std::uint8_t> pixels;
  CQrDecoder decoder;

  CQrDecoder& Current() {
    decoder.image = pixels.data();
    decoder.width = width;
    decoder.height = height;
    return decoder;
  }
  void Finder(int x0, int y0, int module) {
    for (int y = 0; y < 7 * module; ++y) {
      for (int x = 0; x < 7 * module; ++x) {
        const int mx = x / module, my = y / module;
        const int ring = std::max(std::abs(mx - 3), std::abs(my - 3));
        if (x0 + x < width && y0 + y < height) pixels[static_cast<std::size_t>((y0 + y) * width + x0 + x)] = ring != 2;
      }
    }
  }
  // Row 1 of a 3-row image laid out from run lengths, starting light.
  static Canvas Row(std::initializer_list<int> runs) {
    int width = 0;
    for (const int r : runs) width += r;
    Canvas c{width, 3};
    int x = 0;
    bool dark = false;
    for (const int r : runs) {
      for (int i = 0; i < r; ++i, ++x) c.pixels[static_cast<std::size_t>(width + x)] = dark;
      dark = !dark;
    }
    return c;
  }
};

TEST(FinderScan, RoundHalfRoundsAnExactHalfDown) {
  EXPECT_EQ(RoundHalf(2.5f), 2);
  EXPECT_EQ(RoundHalf(2.51f), 3);
  EXPECT_EQ(RoundHalf(2.49f), 2);
  EXPECT_EQ(RoundHalf(-0.4f), 0);
  // Values no image holds stay outside every image instead of overflowing.
  EXPECT_LT(RoundHalf(std::numeric_limits<float>::quiet_NaN()), -1000000);
  EXPECT_GT(RoundHalf(1e20f), 1000000);
  EXPECT_LT(RoundHalf(-1e20f), -1000000);
}

TEST(FinderScan, RayAngleCountsCounterClockwiseWithYUp) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    PointF q;
    float expected;
  } const cases[] = {
      {{10, 0}, 0},   {{10, -10}, pi / 4},     {{0, -10}, pi / 2},    {{-10, -10}, 3 * pi / 4},
      {{-10, 0}, pi}, {{-10, 10}, 5 * pi / 4}, {{0, 10}, 3 * pi / 2}, {{10, 10}, 7 * pi / 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(RayAngle({0, 0}, c.q), c.expected, 1e-5f) << c.q.x << ", " << c.q.y;
}

TEST(FinderScan, RunsAcrossAFinder) {
  Canvas c = Canvas::Row({3, 2, 2, 6, 2, 2, 3});
  RunBoundaries runs;
  ASSERT_TRUE(CheckRunsAcross(c.Current(), 9, 1, RunAxis::kHorizontal, runs));
  EXPECT_EQ(runs.outerStart, 3);
  EXPECT_EQ(runs.centreStart, 7);
  EXPECT_EQ(runs.outerEnd, 17);
  EXPECT_FLOAT_EQ(runs.centre, 10.0f);
  EXPECT_FALSE(CheckRunsAcross(c.Current(), 4, 1, RunAxis::kHorizontal, runs)) << "not on the centre run";
  EXPECT_FALSE(CheckRunsAcross(c.Current(), 9, 2, RunAxis::kHorizontal, runs)) << "on the last row";
}

TEST(FinderScan, ModuleWidthIsARealQuotient) {
  // 13 pixels make u = 1.86; a whole-number u of 1 would find the 2-pixel runs too long.
  Canvas c = Canvas::Row({3, 2, 2, 5, 2, 2, 3});
  RunBoundaries runs;
  EXPECT_TRUE(CheckRunsAcross(c.Current(), 8, 1, RunAxis::kHorizontal, runs));
}

TEST(FinderScan, RunRatiosOutsideTheirBoundsFail) {
  // clang-format off
  const std::initializer_list<int> rows[] = {
      {3, 1, 1, 1, 1, 1, 3},   // centre too narrow
      {3, 2, 2, 6, 5, 2, 3},   // right light run too wide
      {3, 1, 3, 9, 3, 3, 3},   // left outer run too narrow (0.37 u)
  };
  // clang-format on
  for (const auto& row : rows) {
    Canvas c = Canvas::Row(row);
    int centre = 0;
    auto it = row.begin();
    for (int i = 0; i < 3; ++i) centre += *it++;
    RunBoundaries runs;
    EXPECT_FALSE(CheckRunsAcross(c.Current(), centre + 1, 1, RunAxis::kHorizontal, runs));
  }
}

TEST(FinderScan, PatternAtTheLeftEdgeCountsAtTheRightEdgeNot) {
  Canvas left = Canvas::Row({0, 2, 2, 6, 2, 2, 3});
  RunBoundaries runs;
  EXPECT_TRUE(CheckRunsAcross(left.Current(), 6, 1, RunAxis::kHorizontal, runs));
  Canvas right = Canvas::Row({3, 2, 2, 6, 2, 2});
  EXPECT_FALSE(CheckRunsAcross(right.Current(), 9, 1, RunAxis::kHorizontal, runs));
}

TEST(FinderScan, EachPatternIsCollectedOnce) {
  Canvas c{80, 60};
  c.Finder(10, 10, 3);
  c.Finder(45, 20, 4);
  CQrDecoder& d = c.Current();
  ASSERT_EQ(ScanFinders(d), 2);
  EXPECT_NEAR(d.finders[0].x, 20.5f, 0.01f);
  EXPECT_NEAR(d.finders[0].y, 20.5f, 0.01f);
  EXPECT_NEAR(d.finders[1].x, 59.0f, 0.01f);
  EXPECT_EQ(d.finders[1].used, 0);
}

TEST(FinderScan, CollectsAtMostSixtyFourCentres) {
  Canvas c{9 * 18, 8 * 18};  // 72 patterns of 14 pixels with gaps
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 9; ++column) c.Finder(2 + 18 * column, 2 + 18 * row, 2);
  }
  EXPECT_EQ(ScanFinders(c.Current()), kMaxFinderCandidates);
}

// The scan as the design states it, pixel by pixel: every second column of every second row,
// refined up to 8 times, centres closer than 1.0 in both coordinates counted once.
std::vector<FinderCandidate> ScanFindersPixelByPixel(const CQrDecoder& d) {
  std::vector<FinderCandidate> found;
  RunBoundaries runs;
  for (int y = 2; y < d.height - 2; y += 2) {
    for (int x = 2; x < d.width - 2; x += 2) {
      if (!d.PixelAt(x, y) || !CheckRunsAcross(d, x, y, RunAxis::kHorizontal, runs)) continue;
      float cx = runs.centre;
      if (!CheckRunsAcross(d, RoundHalf(cx), y, RunAxis::kVertical, runs)) continue;
      float cy = runs.centre;
      bool kept = true;
      for (int i = 0; i < 8 && kept; ++i) {
        kept = CheckRunsAcross(d, RoundHalf(cx), RoundHalf(cy), RunAxis::kHorizontal, runs);
        const float nextX = runs.centre;
        kept = kept && CheckRunsAcross(d, RoundHalf(nextX), RoundHalf(cy), RunAxis::kVertical, runs);
        if (!kept) break;
        const bool settled = nextX == cx && runs.centre == cy;
        cx = nextX;
        cy = runs.centre;
        if (settled) break;
      }
      if (!kept) continue;
      const bool known = std::any_of(found.begin(), found.end(), [&](const FinderCandidate& f) {
        return std::fabs(f.x - cx) < 1.0f && std::fabs(f.y - cy) < 1.0f;
      });
      if (known) continue;
      found.push_back({cx, cy, 0});
      if (found.size() == static_cast<std::size_t>(kMaxFinderCandidates)) return found;
    }
  }
  return found;
}

TEST(FinderScan, CollectsWhatThePixelByPixelScanCollects) {
  // Finders of small module sizes at any offset, some cut by the right or bottom border, among
  // dark specks of every density: the scan that tests each run once must find the same centres
  // in the same order.
  std::mt19937 random(5);
  for (int round = 0; round < 60; ++round) {
    Canvas c{40 + static_cast<int>(random() % 120), 30 + static_cast<int>(random() % 90)};
    const unsigned speckle = random() % 20;
    for (auto& p : c.pixels) p = random() % 100 < speckle;
    for (int f = static_cast<int>(random() % 16); f > 0; --f) {
      const int module = 1 + static_cast<int>(random() % 4);
      c.Finder(static_cast<int>(random() % static_cast<unsigned>(c.width)),
               static_cast<int>(random() % static_cast<unsigned>(c.height)), module);
    }
    const std::vector<FinderCandidate> expected = ScanFindersPixelByPixel(c.Current());
    const int count = ScanFinders(c.Current());
    ASSERT_EQ(count, static_cast<int>(expected.size())) << round;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(c.decoder.finders[static_cast<std::size_t>(i)].x, expected[static_cast<std::size_t>(i)].x) << round;
      EXPECT_EQ(c.decoder.finders[static_cast<std::size_t>(i)].y, expected[static_cast<std::size_t>(i)].y) << round;
    }
  }
}

}  // namespace
}  // namespace editor_decoder::test
