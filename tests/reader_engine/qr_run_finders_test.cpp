// The run-length finder search: five runs dark, light, dark, light, dark in the proportions
// 1:1:3:1:1 along a row, confirmed down the column through the core.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "reader_engine/engine_work_area.h"
#include "reader_engine/qr_run_finders.h"

namespace reader_engine {
namespace {

constexpr int kFrameSide = 100;  // working image 200 x 200

using Runs = std::array<int, 5>;

class RunFinderSearch : public ::testing::Test {
 protected:
  RunFinderSearch()
      : block_(static_cast<std::size_t>(EngineWorkSize(kFrameSide, kFrameSide))),
        area_(*LayOutWorkArea(block_, kFrameSide, kFrameSide)) {
    Clear();
  }

  void Clear() { std::fill(area_.imagePlane.begin(), area_.imagePlane.end(), std::uint8_t{255}); }

  // A finder of nested rectangles with its top-left at (x0, y0): across its core the runs are
  // `across` (outer ring, light ring, core, light ring, outer ring), down it `down`.
  void DrawFinder(int x0, int y0, const Runs& across, const Runs& down) {
    for (int dy = 0; dy < Total(down); ++dy) {
      for (int dx = 0; dx < Total(across); ++dx) {
        const int depth = std::min(Depth(across, dx), Depth(down, dy));
        if (depth != 1) area_.pixel(x0 + dx, y0 + dy) = 0;
      }
    }
  }
  void DrawFinder(int x0, int y0, const Runs& runs) { DrawFinder(x0, y0, runs, runs); }

  // Dark columns and light columns of the widths `runs`, over the full height.
  void DrawStripes(int x0, const Runs& runs) {
    int x = x0;
    for (int i = 0; i < 5; ++i) {
      for (int end = x + runs[static_cast<std::size_t>(i)]; x < end; ++x) {
        for (int y = 0; y < area_.height(); ++y) area_.pixel(x, y) = i % 2 == 0 ? 0 : 255;
      }
    }
  }

  static int Total(const Runs& runs) { return runs[0] + runs[1] + runs[2] + runs[3] + runs[4]; }

  RunFinders Find() const {
    RunFinders finders{};
    FindRunFinders(area_, finders);
    return finders;
  }

 private:
  // 0 in the outer ring, 1 in the light ring, 2 in the core, along one axis.
  static int Depth(const Runs& runs, int offset) {
    constexpr int kDepths[5] = {0, 1, 2, 1, 0};
    for (int i = 0; i < 5; ++i) {
      offset -= runs[static_cast<std::size_t>(i)];
      if (offset < 0) return kDepths[i];
    }
    return 0;
  }

  std::vector<std::uint8_t> block_;
  EngineWorkArea area_;
};

TEST_F(RunFinderSearch, ProportionsWithinTheirTolerancesMakeAFinder) {
  // u = total / 7; the outer and light runs 0.4 u ... 1.5 u, the core 2.5 u ... 3.5 u.
  const struct {
    Runs runs;
    bool found;
  } cases[] = {
      {{10, 10, 30, 10, 10}, true},   // 1:1:3:1:1
      {{10, 10, 23, 10, 10}, true},   // core 2.56 u
      {{10, 10, 22, 10, 10}, false},  // core 2.48 u
      {{10, 10, 20, 10, 10}, false},  // 1:1:2:1:1
      {{10, 10, 40, 10, 10}, true},   // core 3.5 u
      {{10, 10, 42, 10, 10}, false},  // core 3.58 u
      {{4, 10, 30, 10, 10}, true},    // an outer ring of 0.44 u
      {{3, 10, 30, 10, 10}, false},   // 0.33 u
      {{10, 10, 30, 10, 16}, true},   // an outer ring of 1.47 u
      {{10, 10, 30, 10, 17}, false},  // 1.55 u
      {{10, 16, 30, 10, 10}, true},   // a light ring of 1.47 u
      {{10, 17, 30, 10, 10}, false},  // 1.55 u
      {{10, 10, 30, 3, 10}, false},   // a light ring of 0.33 u
      {{1, 1, 3, 1, 1}, true},        // the smallest: seven pixels
      {{1, 1, 2, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.runs[0] << ":" << c.runs[1] << ":" << c.runs[2] << ":" << c.runs[3] << ":"
                                      << c.runs[4]);
    Clear();
    DrawFinder(40, 50, c.runs);
    EXPECT_EQ(Find().count, c.found ? 1 : 0);
  }
}

TEST_F(RunFinderSearch, AFinderSeenAtASlantIsOneWhoseHeightIsHalfToTwiceItsWidth) {
  const struct {
    Runs down;
    bool found;
  } cases[] = {
      {{5, 5, 15, 5, 5}, true},       // half the width
      {{4, 4, 12, 4, 4}, false},      // two fifths
      {{20, 20, 60, 20, 20}, true},   // twice
      {{21, 21, 63, 21, 21}, false},  // 2.1 times
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Total(c.down));
    Clear();
    DrawFinder(40, 20, {10, 10, 30, 10, 10}, c.down);
    EXPECT_EQ(Find().count, c.found ? 1 : 0);
  }
}

TEST_F(RunFinderSearch, AFinderIsFoundAtItsCentreWithItsModuleOnEveryRowThroughItsCore) {
  DrawFinder(60, 40, {10, 10, 30, 10, 10});  // columns 60 ... 129, rows 40 ... 109
  const RunFinders finders = Find();
  ASSERT_EQ(finders.count, 1);
  const RunFinder& f = finders.found[0];
  EXPECT_EQ(f.x, 189 * kSubpixelOne / 2);  // pixel 94.5
  EXPECT_EQ(f.y, 149 * kSubpixelOne / 2);  // pixel 74.5
  EXPECT_EQ(f.module, 10 * kSubpixelOne);
  EXPECT_EQ(f.rows, 30);
}

TEST_F(RunFinderSearch, RowsThatFitAreNotAFinderUnlessTheColumnThroughTheCoreFitsToo) {
  DrawStripes(60, {10, 10, 30, 10, 10});
  EXPECT_EQ(Find().count, 0);
}

TEST_F(RunFinderSearch, TheFinderMetOnMoreRowsComesFirst) {
  DrawFinder(120, 20, {6, 6, 18, 6, 6});  // a smaller finder, met on 18 rows, found first
  DrawFinder(10, 80, {10, 10, 30, 10, 10});
  const RunFinders finders = Find();
  ASSERT_EQ(finders.count, 2);
  EXPECT_EQ(finders.found[0].rows, 30);
  EXPECT_EQ(finders.found[0].module, 10 * kSubpixelOne);
  EXPECT_EQ(finders.found[1].rows, 18);
  EXPECT_EQ(finders.found[1].module, 6 * kSubpixelOne);
}

}  // namespace
}  // namespace reader_engine
