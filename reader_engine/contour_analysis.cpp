/*
 * Sorts traced blobs into bars, compact shapes and the rest, and passes holes of suitable compact
 * blobs to the nested-contour table. An outer call turns the record's coordinate sums into a
 * centroid, measures two chords through the contour and sets the class and the header's counts. It
 * reads the points from the shared contour buffer, so it must run before another trace overwrites
 * them. Hole calls rely on the class and point count the outer call left in the record, so the
 * outer contour has to come first.
 */
#include "reader_engine/contour_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "reader_engine/nested_contour_table.h"

namespace reader_engine {
namespace {

// Holes are only counted for blobs of a size a finder ring can have.
constexpr int kMinRingPoints = 25;
constexpr int kMaxRingPoints = 319;

std::int64_t SquaredDistance(ContourPoint a, ContourPoint b) {
  const std::int64_t dx = a.x - b.x;
  const std::int64_t dy = a.y - b.y;
  return dx * dx + dy * dy;
}

std::int32_t Distance(ContourPoint a, ContourPoint b) { return IntegerSqrt(SquaredDistance(a, b)); }

struct Extremes {
  int far;
  int near;
};

// Farthest and nearest contour point to the centroid, scanning from the last point to the first.
Extremes FindExtremes(std::span<const ContourPoint> points, ContourPoint centroid) {
  // Both comparisons are strict, so among equally distant points the one with the highest index
  // wins.
  const int n = static_cast<int>(points.size());
  // A scan in which every point after the first is a new maximum never sets the nearest point:
  // then the first point scanned is the nearest.
  Extremes extremes{n - 1, n - 1};
  std::int64_t largest = 0;
  std::int64_t smallest = std::numeric_limits<std::int32_t>::max();
  for (int i = n - 1; i >= 0; --i) {
    const std::int64_t d = SquaredDistance(points[static_cast<std::size_t>(i)], centroid);
    if (d > largest) {
      largest = d;
      extremes.far = i;
    } else if (d < smallest) {
      smallest = d;
      extremes.near = i;
    }
  }
  return extremes;
}

void ClassifyOuterContour(const EngineWorkArea& area, BlobRecord& record) {
  const int n = record.pointCount;
  const std::span<const ContourPoint> points(area.contourBuffer.data(), static_cast<std::size_t>(n));
  const int w = area.width();
  if (n <= 5 || n >= w + w / 2) return;
  const ContourMeasures m = MeasureContour(points, record.centroid());
  record.diagonal = m.diagonal;
  record.crossLength = m.crossLength();

  // A bar is at least three times as long as it is wide. Its class is itself a length: diagonal 60
  // with cross-section 10 gives max(30, 20) = 30, with cross-section 20 max(30, 40) = 40.
  if (record.diagonal >= 3 * record.crossLength) {
    record.shapeClass = std::max(record.diagonal >> 1, 2 * record.crossLength);
    record.corners[0] = m.chordStart();
    record.corners[1] = m.chordEnd();
    ++area.header->barCount;
    return;
  }
  // The chords may differ by less than a quarter of the point count: with 40 points, 28 against 20
  // passes (32 < 40), 30 against 20 does not.
  if (n <= 8 || n <= 4 * std::abs(record.diagonal - record.crossLength)) return;
  const int half = (n - 1) >> 1;
  if (half >= record.diagonal && half >= 2 * m.c) {
    record.shapeClass = kShapeCompactRound;
    record.corners[0] = m.r;
    record.corners[1] = m.s;
  } else {
    record.shapeClass = kShapeCompact;
  }
  ++area.header->squareCount;
}

void RegisterHole(const EngineWorkArea& area, BlobRecord& record, int label) {
  if (!IsCompactClass(record.shapeClass)) return;
  if (record.pointCount < kMinRingPoints || record.pointCount > kMaxRingPoints) {
    record.shapeClass = kShapeCompactWrongHole;
    return;
  }
  NestedContourTable(area).AddHole(label);
}

}  // namespace

// Needs at least two points, since indices wrap modulo n - 1. With 41 points and the farthest at
// 30, the opposite one is (30 + 20) % 40 = 10.
ContourMeasures MeasureContour(std::span<const ContourPoint> points, ContourPoint centroid) {
  const int n = static_cast<int>(points.size());
  const Extremes extremes = FindExtremes(points, centroid);
  auto point = [&points](int i) { return points[static_cast<std::size_t>(i)]; };
  const int opposite = (n - 1) / 2;
  ContourMeasures m{};
  m.far = point(extremes.far);
  m.q = point((extremes.far + opposite) % (n - 1));
  m.diagonal = Distance(m.far, m.q);
  const ContourPoint middle{(m.far.x + m.q.x) >> 1, (m.far.y + m.q.y) >> 1};
  m.r = point(extremes.near);
  m.s = point((extremes.near + opposite) % (n - 1));
  m.a = Distance(middle, m.s);
  m.b = Distance(middle, m.r);
  m.c = Distance(m.s, m.r);
  return m;
}

std::int32_t IntegerSqrt(std::int64_t value) {
  if (value <= 0) return 0;
  // The floating-point root may be slightly off for large values; the loops settle it on the
  // rounded-down root, so 24 gives 4.
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return static_cast<std::int32_t>(root);
}

void AnalyseContour(const EngineWorkArea& area, BlobRecord& record, int label, int outer) {
  if (outer == 0) {
    RegisterHole(area, record, label);
    return;
  }
  const int n = record.pointCount;
  // Guards the division, and skips overlong traces, whose sums were reset to zero.
  if (n <= 0 || n >= kMaxContourPoints) return;
  // Sum to mean, rounded to nearest in 1/1024 steps: sum 7 over 2 points gives (3584 + 512) >> 10
  // = 4. A second call on the same record would divide again.
  record.cx = static_cast<std::int32_t>((static_cast<std::int64_t>(record.cx) * 1024 / n + 512) >> 10);
  record.cy = static_cast<std::int32_t>((static_cast<std::int64_t>(record.cy) * 1024 / n + 512) >> 10);
  ClassifyOuterContour(area, record);
}

}  // namespace reader_engine
