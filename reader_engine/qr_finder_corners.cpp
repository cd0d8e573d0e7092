/*
 * Walks right from a ring's centroid to its outer edge, re-traces the outer contour from there,
 * and looks for the contour points farthest from and nearest to a reference point. Both points are
 * shifted one pixel towards the darkest side and kept in the ring's blob record. The contour
 * points come through the work area's shared contour buffer, so they are used up before the
 * function returns.
 */
#include "reader_engine/qr_finder_corners.h"

#include <cstdint>

#include "reader_engine/contour_tracing.h"
#include "reader_engine/image_probe.h"

namespace reader_engine {
namespace {

constexpr int kRetraceDirection = 0;

// Neighbour order of the refinement: south, south-east, east, north-east, north, north-west, west,
// south-west.
constexpr ContourPoint kRefineSteps[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// The rightmost pixel of the ring on the row of its centroid: past the core and the light ring,
// along the dark ring to its outer edge.
bool FindOuterStart(const EngineWorkArea& area, const BlobRecord& ring, ContourPoint& start) {
  const int core = ProbePixel(area, ring.cx, ring.cy);
  int x = ring.cx + 1;
  const int y = ring.cy;
  // Both scans stop at column width - 2, so in an image 100 pixels wide x never passes 98.
  const int lastColumn = area.width() - 2;
  while (x <= lastColumn && !(IsDarkAt(area, x, y) && area.pixel(x, y) != core)) ++x;
  if (x > lastColumn) return false;
  while (x + 1 <= lastColumn && IsDarkAt(area, x + 1, y)) ++x;
  start = {x, y};
  return true;
}

std::int64_t SquaredDistance(ContourPoint p, ContourPoint q) {
  const std::int64_t dx = p.x - q.x;
  const std::int64_t dy = p.y - q.y;
  return dx * dx + dy * dy;
}

int DarkNeighbours(const EngineWorkArea& area, ContourPoint p) {
  int count = 0;
  for (ContourPoint step : kRefineSteps) count += IsDarkAt(area, p.x + step.x, p.y + step.y) ? 1 : 0;
  return count;
}

}  // namespace

ContourPoint RefineCorner(const EngineWorkArea& area, ContourPoint p) {
  int counts[8];
  for (int d = 0; d < 8; ++d) counts[d] = DarkNeighbours(area, {p.x + kRefineSteps[d].x, p.y + kRefineSteps[d].y});
  int best = 0;
  int bestSum = 0;
  for (int d = 0; d < 8; ++d) {
    // The & 7 closes the circle of directions: for d = 0 the two adjacent ones are 7 and 1.
    const int sum = counts[d] + counts[(d + 7) & 7] + counts[(d + 1) & 7];
    if (sum > bestSum) {
      bestSum = sum;
      best = d;
    }
  }
  if (bestSum == 0) return p;
  return {p.x + kRefineSteps[best].x, p.y + kRefineSteps[best].y};
}

bool FindRingCorners(const EngineWorkArea& area, int ringLabel, ContourPoint reference) {
  BlobRecord& ring = area.blob(ringLabel);
  ContourPoint start{};
  if (!FindOuterStart(area, ring, start)) return false;
  if (!TraceContour(area, ring, start.y, start.x, ringLabel, kRetraceDirection, kCollectOnly)) return false;
  const int n = area.header->contourLength;
  if (n < 3) return false;
  // The contour is closed, so i = -1 gives the last point and i = n the first.
  auto point = [&area, n](int i) { return area.contourBuffer[static_cast<std::size_t>((i + n) % n)]; };
  int far = 0;
  int near = 0;
  std::int64_t largest = -1;
  std::int64_t smallest = INT64_MAX;
  for (int i = 0; i < n; ++i) {
    // Each point is judged together with its two contour neighbours, which weakens the pull of a
    // single stray pixel. On equal sums the strict comparisons below keep the earlier point.
    const std::int64_t sum = SquaredDistance(point(i - 1), reference) + SquaredDistance(point(i), reference) +
                             SquaredDistance(point(i + 1), reference);
    if (sum > largest) {
      largest = sum;
      far = i;
    }
    if (sum < smallest) {
      smallest = sum;
      near = i;
    }
  }
  ring.corners[0] = RefineCorner(area, point(far));
  ring.corners[1] = RefineCorner(area, point(near));
  return true;
}

}  // namespace reader_engine
