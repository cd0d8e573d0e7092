/*
 * Estimates the alignment centre from the three finder centroids, then takes one of two ways to
 * the fourth corner. At the smallest dimension it extrapolates from that estimate, also searches
 * along the symbol's edges, and chooses between the two results. At larger dimensions it looks for
 * the enclosed dot nearest to the estimate and tries corners on the diagonal beyond it, scoring
 * each by sampling known modules through a projective mapping, before climbing pixel by pixel to a
 * better score. Finder labels, ring corners and the dimension must already be in the shared
 * geometry record.
 */
#include "reader_engine/qr_fourth_corner.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "reader_engine/contour_analysis.h"
#include "reader_engine/image_probe.h"
#include "reader_engine/line_walk.h"
#include "reader_engine/projective_mapping.h"
#include "reader_engine/qr_finder_search.h"

namespace reader_engine {
namespace {

constexpr int kEdgeSearchRounds = 33;
constexpr int kPhaseOneCandidates = 16;
constexpr int kPhaseTwoMoves = 17;
constexpr int kBarLengthLimit = 2;  // bars this short are as compact as a dot
constexpr ContourPoint kClimbSteps[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

ContourPoint FarCorner(const EngineWorkArea& area, int label) { return area.blob(label).corners[0]; }
ContourPoint NearCorner(const EngineWorkArea& area, int label) { return area.blob(label).corners[1]; }

ContourPoint Add(ContourPoint p, ContourPoint q) { return {p.x + q.x, p.y + q.y}; }
ContourPoint Subtract(ContourPoint p, ContourPoint q) { return {p.x - q.x, p.y - q.y}; }
// Integer division cuts towards zero, so a component smaller than d gives no movement at all.
ContourPoint Divide(ContourPoint p, int d) { return {p.x / d, p.y / d}; }

std::int32_t Distance(ContourPoint p, ContourPoint q) {
  const std::int64_t dx = p.x - q.x;
  const std::int64_t dy = p.y - q.y;
  return IntegerSqrt(dx * dx + dy * dy);
}

// ---- The 61 test points, as grid points relative to n = dimension - 1. ----

// A coordinate either counts from the grid's start or back from n.
struct GridCoordinate {
  bool fromEnd;
  int offset;
  // At dimension 25, n is 24, so N(-8) resolves to 16 while At(6) stays 6.
  int resolve(int n) const { return fromEnd ? n + offset : offset; }
};
constexpr GridCoordinate At(int offset) { return {false, offset}; }
constexpr GridCoordinate N(int offset) { return {true, offset}; }

// A straight run of test points from (x0, y0) to (x1, y1), all of one colour.
struct TestRun {
  // The start must not exceed the end in x or y: the scoring loops count upwards and would skip a
  // reversed run.
  GridCoordinate x0, y0, x1, y1;
  bool dark;
};

// clang-format off
constexpr TestRun kTestRuns[] = {
    // finder B: right column, bottom row, core
    {N(0), At(1), N(0), At(6), true},
    {N(-5), At(6), N(-1), At(6), true},
    {N(-2), At(3), N(-2), At(4), true},
    {N(-3), At(4), N(-3), At(4), true},
    // finder C: right column, bottom row, core
    {At(6), N(-5), At(6), N(0), true},
    {At(1), N(0), At(5), N(0), true},
    {At(4), N(-3), At(4), N(-2), true},
    {At(3), N(-2), At(3), N(-2), true},
    // alignment pattern: top and bottom rows of its ring, centre
    {N(-8), N(-8), N(-4), N(-8), true},
    {N(-8), N(-4), N(-4), N(-4), true},
    {N(-6), N(-6), N(-6), N(-6), true},
    // light rings of B and C
    {N(-1), At(2), N(-1), At(5), false},
    {N(-4), At(5), N(-2), At(5), false},
    {At(5), N(-4), At(5), N(-1), false},
    {At(2), N(-1), At(4), N(-1), false},
    // light ring of the alignment pattern
    {N(-7), N(-7), N(-5), N(-7), false},
    {N(-7), N(-5), N(-5), N(-5), false},
    {N(-7), N(-6), N(-7), N(-6), false},
    {N(-5), N(-6), N(-5), N(-6), false},
};
// clang-format on

constexpr int RunLength(const TestRun& run) {
  // Runs are horizontal or vertical, so one of the two spans is 0.
  return (run.x1.offset - run.x0.offset) + (run.y1.offset - run.y0.offset) + 1;
}
constexpr int CountTestPoints() {
  int total = 0;
  for (const TestRun& run : kTestRuns) total += RunLength(run);
  return total;
}
static_assert(CountTestPoints() == 61);

// ---- Version 1: extrapolation and the search along the symbol's edges. ----

enum class SegmentState { kClear, kBlocked, kOutOfRange };

// Tells whether the line between the two points meets dark pixels. Only `to` is checked against
// the margin, and points in the first two columns or rows count as clear without being read.
SegmentState TestSegment(const EngineWorkArea& area, ContourPoint from, ContourPoint to) {
  if (!InsideMargin(area, to, 1)) return SegmentState::kOutOfRange;
  const bool clear = WalkInnerPoints(from, to, [&area](ContourPoint p) {
    if (p.x <= 1 || p.y <= 1) return true;
    return !IsDarkAt(area, p.x, p.y);
  });
  return clear ? SegmentState::kClear : SegmentState::kBlocked;
}

// Moves the point out along the edges until the lines from it past C's and B's outer corners
// run clear of the symbol.
ContourPoint SearchAlongEdges(const EngineWorkArea& area) {
  const QrGeometry& g = *area.qrGeometry;
  const int dim = g.dimension;
  const ContourPoint aFar = FarCorner(area, g.finderA), aNear = NearCorner(area, g.finderA);
  const ContourPoint bFar = FarCorner(area, g.finderB), cFar = FarCorner(area, g.finderC);
  const ContourPoint diagonal = Subtract(aNear, aFar);
  // The finder's diagonal covers 7 modules, so 8/7 of it adds 8 more and the search starts about
  // 15 modules from A's far corner. A diagonal of (35,35) adds (40,40).
  ContourPoint current = Add(aNear, {static_cast<std::int32_t>(RoundDiv(8 * diagonal.x, 7)),
                                     static_cast<std::int32_t>(RoundDiv(8 * diagonal.y, 7))});
  // A's and C's far corners are `dim` modules apart, so this steps about one module outside the
  // symbol, and the line tested towards it runs just past the edge rather than along it.
  const ContourPoint beyondC = Add(cFar, Divide(Subtract(cFar, aFar), dim));
  const ContourPoint beyondB = Add(bFar, Divide(Subtract(bFar, aFar), dim));
  for (int round = 0; round < kEdgeSearchRounds; ++round) {
    // The steps are recomputed each round because their directions turn as the point moves. With
    // dimension 21, B's corner at (105,0), C's at (0,105) and the point at (75,75), vB is (-1,3)
    // and vC is (3,-1), so both moves together shift it by (2,2).
    const ContourPoint vB = Divide(Subtract(current, bFar), dim);
    const ContourPoint vC = Divide(Subtract(current, cFar), dim);
    // Both segments are tested from where the round starts; the moves follow one another.
    const bool blocked1 = TestSegment(area, Add(current, vB), beyondC) == SegmentState::kBlocked;
    const bool blocked2 = TestSegment(area, Add(current, vC), beyondB) == SegmentState::kBlocked;
    // kOutOfRange counts as not blocked, so a line that cannot be tested does not push the point
    // further.
    if (!blocked1 && !blocked2) break;
    if (blocked1) {
      const ContourPoint target = Add(current, vB);
      // A move too close to the border ends the search at the last accepted position, including a
      // first move already made in this round.
      if (!InsideMargin(area, target, 2)) break;
      current = target;
    }
    if (blocked2) {
      const ContourPoint target = Add(current, vC);
      if (!InsideMargin(area, target, 2)) break;
      current = target;
    }
  }
  return current;
}

ContourPoint FourthCornerOfVersion1(const EngineWorkArea& area, FixedPoint alignment) {
  const QrGeometry& g = *area.qrGeometry;
  const FixedPoint a = ToFixed(area.centroid(g.finderA));
  // The expected alignment centre lies dimension - 10 modules from A's centre along each axis. At
  // dimension 21 that is 11, and adding 6/11 of the way reaches 17, the centre of the symbol's
  // last module.
  const FixedPoint extrapolated{alignment.x + RoundDiv(6 * (alignment.x - a.x), g.dimension - 10),
                                alignment.y + RoundDiv(6 * (alignment.y - a.y), g.dimension - 10)};
  const ContourPoint x = ToPixel(extrapolated);
  const ContourPoint searched = SearchAlongEdges(area);
  const ContourPoint aCentre = area.centroid(g.finderA);
  const int dX = Distance(aCentre, x);
  const int dS = Distance(aCentre, searched);
  // The searched corner is kept unless the two distances from A differ by more than a fifth of the
  // longer one. With 100 and 80 the test is 100 > 100 and the search wins; with 100 and 79 it is
  // 105 > 100 and the extrapolation does.
  return 5 * std::abs(dX - dS) > std::max(dX, dS) ? x : searched;
}

// ---- Versions 2 and up: the alignment pattern and the 61-point fit. ----

bool IsAlignmentDotClass(std::int32_t shapeClass) {
  return (shapeClass >= 0 && shapeClass <= kBarLengthLimit) || shapeClass == kShapeCompactRound;
}

// The enclosed compact blob nearest to where the alignment centre is expected; 0 when none.
int FindAlignmentDot(const EngineWorkArea& area, FixedPoint expected) {
  const QrGeometry& g = *area.qrGeometry;
  // An alignment dot is much smaller than a finder ring, so blobs with more than half as many
  // contour points as A's ring are passed over.
  const int maxPoints = area.blob(g.finderA).pointCount / 2;
  int cores[3];
  const int finders[3] = {g.finderA, g.finderB, g.finderC};
  for (int i = 0; i < 3; ++i) {
    const ContourPoint c = area.centroid(finders[i]);
    // The finder cores are compact and enclosed as well, so their labels are collected here to be
    // left out below.
    cores[i] = ProbePixel(area, c.x, c.y);
  }
  const ContourPoint target = ToPixel(expected);
  int found = 0;
  std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
  for (int k = 1; k < area.header->blobCount && k < kBlobTableSize; ++k) {
    const BlobRecord& blob = area.blob(k);
    if (!IsAlignmentDotClass(blob.shapeClass) || blob.pointCount > maxPoints) continue;
    if (k == cores[0] || k == cores[1] || k == cores[2]) continue;
    const std::int64_t dx = blob.cx - target.x;
    const std::int64_t dy = blob.cy - target.y;
    const std::int64_t d = dx * dx + dy * dy;
    // The distance is compared first so that the four enclosure walks run only for a blob that
    // would become the nearest. Of equally distant dots the lowest label stays.
    if (d >= nearest || !IsEnclosed(area, k)) continue;
    nearest = d;
    found = k;
  }
  return found;
}

struct ScoredCorner {
  ContourPoint corner;
  int score;
};

// Works in two phases: coarse candidates in half-module steps along the line from A's far corner
// through the dot, then a climb among the eight neighbouring pixels. No result comes back when
// every coarse candidate lies outside the margin.
std::optional<ContourPoint> FitFourthCorner(const EngineWorkArea& area, int dot) {
  const QrGeometry& g = *area.qrGeometry;
  const ContourPoint centre = area.centroid(dot);
  const ContourPoint aFar = FarCorner(area, g.finderA);
  // One module along the diagonal, in 1/1024 pixel.
  const std::int64_t vx = static_cast<std::int64_t>(centre.x - aFar.x) * kFixedOne / (g.dimension - 6);
  const std::int64_t vy = static_cast<std::int64_t>(centre.y - aFar.y) * kFixedOne / (g.dimension - 6);
  // Shifting by 8 instead of 10 multiplies by four, so the start is 4 modules past the dot. For vx
  // = 5120, which is 5 pixels, it adds 20 pixels.
  const ContourPoint start{centre.x + static_cast<std::int32_t>((vx + 128) >> 8),
                           centre.y + static_cast<std::int32_t>((vy + 128) >> 8)};
  std::optional<ScoredCorner> best;
  for (int i = 0; i < kPhaseOneCandidates; ++i) {
    // Shifting by 11 makes each i worth half a module, so the candidates reach from 4 to 11.5
    // modules past the dot. The corner is expected about 6 modules out, near i = 4.
    const ContourPoint candidate{start.x + static_cast<std::int32_t>((i * vx + 1024) >> 11),
                                 start.y + static_cast<std::int32_t>((i * vy + 1024) >> 11)};
    if (!InsideMargin(area, candidate, 1)) continue;
    const int score = ScoreFourthCorner(area, candidate);
    // On equal scores the later candidate, farther from the dot, replaces the earlier one.
    if (!best || score >= best->score) best = ScoredCorner{candidate, score};
  }
  if (!best) return std::nullopt;
  for (int move = 0; move < kPhaseTwoMoves; ++move) {
    std::optional<ScoredCorner> bestNeighbour;
    for (ContourPoint step : kClimbSteps) {
      // Neighbours are not held to the margin here; LocateFourthCornerAt refuses a final corner
      // too close to the border.
      const ContourPoint neighbour = Add(best->corner, step);
      const int score = ScoreFourthCorner(area, neighbour);
      if (!bestNeighbour || score > bestNeighbour->score) bestNeighbour = ScoredCorner{neighbour, score};
    }
    // Only a strictly better score moves the corner, so the climb stops on a plateau and cannot go
    // round in circles.
    if (bestNeighbour->score <= best->score) break;
    best = bestNeighbour;
  }
  return best->corner;
}

}  // namespace

// Completes the parallelogram of the three centroids and moves 3 modules back towards A along both
// axes. For dimension 25 and centroids A (14,14), B (86,14), C (14,86), the completed corner is
// 86, the correction 3 * -72 / 18 = -12, and the result (74,74).
FixedPoint ExpectedAlignmentCentre(const EngineWorkArea& area) {
  const QrGeometry& g = *area.qrGeometry;
  const FixedPoint a = ToFixed(area.centroid(g.finderA));
  const FixedPoint b = ToFixed(area.centroid(g.finderB));
  const FixedPoint c = ToFixed(area.centroid(g.finderC));
  const int span = g.dimension - 7;
  return {b.x + c.x - a.x + RoundDiv(3 * (2 * a.x - b.x - c.x), span),
          b.y + c.y - a.y + RoundDiv(3 * (2 * a.y - b.y - c.y), span)};
}

int ScoreFourthCorner(const EngineWorkArea& area, ContourPoint corner) {
  const QrGeometry& g = *area.qrGeometry;
  const int n = g.dimension - 1;
  // The far corners stand for the outermost modules, 0 and n, which is why the grid size passed is
  // dimension - 1.
  const std::optional<ProjectiveMapping> mapping = ProjectiveMapping::Create(
      {FarCorner(area, g.finderA), FarCorner(area, g.finderB), FarCorner(area, g.finderC), corner}, n);
  if (!mapping) return 0;
  int score = 0;
  for (const TestRun& run : kTestRuns) {
    const int x0 = run.x0.resolve(n), y0 = run.y0.resolve(n);
    const int x1 = run.x1.resolve(n), y1 = run.y1.resolve(n);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const std::optional<ContourPoint> p = mapping->Map(x, y);
        // A point that cannot be mapped or falls outside the margin is taken as light, so it still
        // scores where a light module is expected.
        const bool dark = p && InsideMargin(area, *p, 2) && area.pixel(p->x, p->y) < kLightPixel;
        score += dark == run.dark ? 1 : 0;
      }
    }
  }
  return score;
}

std::optional<ContourPoint> FindFourthCorner(const EngineWorkArea& area) {
  QrGeometry& g = *area.qrGeometry;
  const FixedPoint alignment = ExpectedAlignmentCentre(area);
  if (g.dimension == kMinQrDimension) return FourthCornerOfVersion1(area, alignment);
  const int dot = FindAlignmentDot(area, alignment);
  if (dot == 0) return std::nullopt;
  // The label is stored before the fit, so it stays in the record even when no corner is found.
  g.alignmentLabel = dot;
  return FitFourthCorner(area, dot);
}

}  // namespace reader_engine
