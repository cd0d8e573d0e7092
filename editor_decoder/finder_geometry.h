#pragma once
// The outer boundary of a finder pattern: where a ray from its centre leaves the dark ring,
// the straight edges traced from such a point, and the corners where edge lines meet.

#include <cmath>

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// Walks from finder centre `z` along the ray of angle `a` (y up) across the dark centre, the
// light ring and the dark ring, and gives the pixel boundary where the dark ring ends. Fails when
// the centre or the light ring reaches the border of the image.
bool FinderEdge(const CQrDecoder& decoder, PointF z, float a, PointF& boundary);

enum class TraceDirection : int { kBackward = -1, kForward = 1 };

// Sums for a least-squares line e = base + slope u through the pixels of a traced edge, u
// running along the edge and e across it. With `filtered` set, only pixels within `tolerance` of
// the given line count.
struct EdgeFit {
  double count = 0;
  double sumU = 0;
  double sumE = 0;
  double sumUU = 0;
  double sumUE = 0;
  bool filtered = false;
  double base = 0;
  double slope = 0;
  double tolerance = 0;

  void Add(int u, int e);
  // Fits the line through the pixels added; false when they do not spread along the edge.
  bool Solve(double& fittedBase, double& fittedSlope) const;
};

// Follows the straight outer edge of the finder centred at `z` from `start` (a point found by
// FinderEdge) column by column (for a top or bottom edge) or row by row, and gives the last
// point reached, on the edge's pixel boundary. Each outermost dark pixel passed is added to `fit`.
PointF TraceEdge(const CQrDecoder& decoder, PointF z, PointF start, TraceDirection direction, EdgeFit* fit = nullptr);

struct EdgeLine {
  PointF a;
  PointF b;
};

// The edge through `start` traced both ways: the line fitted through the traced pixels, from the
// one end to the other. Fails when the trace does not move.
bool TraceEdgeLine(const CQrDecoder& decoder, PointF z, PointF start, EdgeLine& line);

// A line through two points as IntersectLines uses it: the first point and, unless the line is
// vertical, its slope. Kept apart so that a line crossed by many others is measured once.
struct SlopedLine {
  PointF through;
  bool vertical = false;
  float slope = 0;
};

SlopedLine LineThrough(PointF p, PointF q);

// The intersection of line p1 p2 with line p3 p4; fails for parallel lines (and for lines whose
// meeting point lies beyond any image).
bool IntersectLines(PointF p1, PointF p2, PointF p3, PointF p4, PointF& crossing);

// Crossings beyond this are no image position; the sampler crosses lines for every module, so
// this one is inline.
inline constexpr float kIntersectionLimit = 1.0e7f;

inline bool IntersectLines(const SlopedLine& first, const SlopedLine& second, PointF& crossing) {
  if (first.vertical && second.vertical) return false;
  if (first.vertical || second.vertical) {
    const SlopedLine& v = first.vertical ? first : second;
    const SlopedLine& other = first.vertical ? second : first;
    crossing = {v.through.x, other.through.y + (v.through.x - other.through.x) * other.slope};
  } else {
    const float m1 = first.slope;
    const float m2 = second.slope;
    if (m1 == m2) return false;
    const PointF p1 = first.through;
    const PointF p3 = second.through;
    const float x = (m1 * p1.x - m2 * p3.x + p3.y - p1.y) / (m1 - m2);
    // The flatter line gives the better-conditioned y.
    const float y = std::fabs(m1) < std::fabs(m2) ? p1.y + (x - p1.x) * m1 : p3.y + (x - p3.x) * m2;
    crossing = {x, y};
  }
  return std::fabs(crossing.x) < kIntersectionLimit && std::fabs(crossing.y) < kIntersectionLimit;
}

inline bool IntersectLines(const EdgeLine& l1, const EdgeLine& l2, PointF& crossing) {
  return IntersectLines(l1.a, l1.b, l2.a, l2.b, crossing);
}

}  // namespace editor_decoder
