// The triples of run-length finders the locator tries: which finder is A, B and C at any
// rotation, which three are no symbol's, two symbols in view, and the ranking by rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "reader_engine/qr_run_locator.h"

namespace reader_engine {
namespace {

constexpr std::int32_t kModule = 3 * kSubpixelOne;

// A finder at pixel (x, y), in the run search's 1/16 pixel.
RunFinder At(int x, int y, std::int32_t module = kModule, std::int32_t rows = 10) {
  return {x * kSubpixelOne, y * kSubpixelOne, module, rows};
}

FixedPoint PointOf(const RunFinder& f) { return {f.x, f.y}; }

bool Same(FixedPoint p, FixedPoint q) { return p.x == q.x && p.y == q.y; }

// An upright symbol's finders about the centre (100, 100), 60 pixels apart, turned by quarter
// turns clockwise on the y-down image.
std::array<RunFinder, 3> Upright(int quarterTurns) {
  std::array<ContourPoint, 3> offsets{{{-30, -30}, {30, -30}, {-30, 30}}};  // A, B, C
  for (ContourPoint& p : offsets) {
    for (int i = 0; i < quarterTurns; ++i) p = {-p.y, p.x};
  }
  return {At(100 + offsets[0].x, 100 + offsets[0].y), At(100 + offsets[1].x, 100 + offsets[1].y),
          At(100 + offsets[2].x, 100 + offsets[2].y)};
}

TEST(RunFinderTriples, ATopLeftBTopRightCBottomLeftAtEveryRotationAndArgumentOrder) {
  for (int turns = 0; turns < 4; ++turns) {
    const std::array<RunFinder, 3> abc = Upright(turns);
    std::array<int, 3> order{0, 1, 2};
    do {
      SCOPED_TRACE(::testing::Message() << turns << " quarter turns, order " << order[0] << order[1] << order[2]);
      Triple t{};
      ASSERT_TRUE(FormTriple(abc[static_cast<std::size_t>(order[0])], abc[static_cast<std::size_t>(order[1])],
                             abc[static_cast<std::size_t>(order[2])], t));
      EXPECT_TRUE(Same(t.a, PointOf(abc[0])));
      EXPECT_TRUE(Same(t.b, PointOf(abc[1])));
      EXPECT_TRUE(Same(t.c, PointOf(abc[2])));
      EXPECT_EQ(t.rows, 30);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(RunFinderTriples, ThreeFindersOfNoSymbolAreRefused) {
  // A at (40, 40), B to its right, C below it; modules of 3 pixels.
  const struct {
    const char* what;
    RunFinder b;
    RunFinder c;
    std::int32_t moduleA;
    bool formed;
  } cases[] = {
      {"modules 1 : 1.5", At(100, 40), At(40, 100), 3 * kModule / 2, true},
      {"modules past 1 : 1.5", At(100, 40), At(40, 100), 3 * kModule / 2 + 1, false},
      {"ten modules apart", At(70, 40), At(40, 70), kModule, true},
      {"closer than ten modules", At(69, 40), At(40, 69), kModule, false},
      {"sides 1 : 1.5", At(100, 40), At(40, 130), kModule, true},
      {"sides past 1 : 1.5", At(100, 40), At(40, 131), kModule, false},
      {"19 degrees off a right angle",
       At(100, 40),
       {40 * kSubpixelOne + 331, 100 * kSubpixelOne, kModule, 10},
       kModule,
       true},
      {"21.5 degrees off", At(100, 40), {40 * kSubpixelOne + 378, 100 * kSubpixelOne, kModule, 10}, kModule, false},
      {"in a line", At(100, 40), At(160, 40), kModule, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Triple t{};
    EXPECT_EQ(FormTriple(At(40, 40, c.moduleA), c.b, c.c, t), c.formed);
  }
}

RunFinders FindersOf(std::initializer_list<RunFinder> list) {
  RunFinders finders{};
  for (const RunFinder& f : list) finders.found[static_cast<std::size_t>(finders.count++)] = f;
  return finders;
}

TEST(RunFinderTriples, TwoSymbolsApartAreToldFromOneSymbolWithAStrayFinder) {
  const RunFinders two = FindersOf({At(20, 20), At(80, 20), At(20, 80), At(120, 120), At(180, 120), At(120, 180)});
  EXPECT_TRUE(RankTriples(two).TwoApart());
  // The fourth corner of a square makes three more triples, each sharing two finders with the first.
  const RunFinders square = FindersOf({At(20, 20), At(80, 20), At(20, 80), At(80, 80)});
  const Triples triples = RankTriples(square);
  EXPECT_EQ(triples.maskCount, 4);
  EXPECT_FALSE(triples.TwoApart());
}

TEST(RunFinderTriples, TheTriplesMetOnTheMostRowsAreKeptMostFirst) {
  const RunFinders square =
      FindersOf({At(20, 20, kModule, 20), At(80, 20, kModule, 20), At(20, 80, kModule, 20), At(80, 80, kModule, 5)});
  const Triples triples = RankTriples(square);
  ASSERT_EQ(triples.count, 4);
  EXPECT_EQ(triples.best[0].rows, 60);  // the three finders met on 20 rows each
  for (int i = 1; i < 4; ++i) EXPECT_EQ(triples.best[static_cast<std::size_t>(i)].rows, 45);

  // Of more triples than are tried, the best are kept in order; among equals the first offered.
  Triples offered;
  std::int64_t order = 0;
  for (const std::int32_t rows : {3, 9, 1, 7, 5, 9, 7}) {
    Triple t{};
    t.rows = rows;
    t.module = order++;  // marks the order of offering
    offered.Offer(t);
  }
  ASSERT_EQ(offered.count, kTriplesTried);
  const std::array<std::int32_t, kTriplesTried> rows{9, 9, 7, 7};
  const std::array<std::int64_t, kTriplesTried> offeredAs{1, 5, 3, 6};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(offered.best[i].rows, rows[i]) << i;
    EXPECT_EQ(offered.best[i].module, offeredAs[i]) << i;
  }
}

TEST(RunFinderTriples, OnlyTheFindersMetOnTheMostRowsFormTriples) {
  // Ten finders in a line come first; a symbol's three after them are not looked at.
  RunFinders finders{};
  for (int i = 0; i < kFindersInTriples; ++i)
    finders.found[static_cast<std::size_t>(finders.count++)] = At(10 + 15 * i, 10);
  for (const RunFinder& f : Upright(0)) finders.found[static_cast<std::size_t>(finders.count++)] = f;
  EXPECT_EQ(RankTriples(finders).maskCount, 0);
  finders.found[0] = Upright(0)[0];
  finders.found[1] = Upright(0)[1];
  finders.found[2] = Upright(0)[2];
  EXPECT_GT(RankTriples(finders).maskCount, 0);
}

}  // namespace
}  // namespace reader_engine
