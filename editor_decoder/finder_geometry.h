#pragma once
// The outer boundary of a finder pattern: where a ray from its centre leaves the dark ring,
// the straight edges traced from such a point, and the corners where edge lines meet.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// Walks from finder centre `z` along the ray of angle `a` (y up) across the dark centre, the
// light ring and the dark ring, and gives the pixel boundary where the dark ring ends. Fails when
// the centre or the light ring reaches the border of the image.
bool FinderEdge(const CQrDecoder& decoder, PointF z, float a, PointF& boundary);

enum class TraceDirection : int { kBackward = -1, kForward = 1 };

// Follows the straight outer edge of the finder centred at `z` from `start` (a point found by
// FinderEdge) column by column (for a top or bottom edge) or row by row, and gives the last
// point reached, on the edge's pixel boundary.
PointF TraceEdge(const CQrDecoder& decoder, PointF z, PointF start, TraceDirection direction);

struct EdgeLine {
  PointF a;
  PointF b;
};

// The edge through `start` traced both ways; fails when the trace does not move.
bool TraceEdgeLine(const CQrDecoder& decoder, PointF z, PointF start, EdgeLine& line);

// The intersection of line p1 p2 with line p3 p4; fails for parallel lines (and for lines whose
// meeting point lies beyond any image).
bool IntersectLines(PointF p1, PointF p2, PointF p3, PointF p4, PointF& crossing);

inline bool IntersectLines(const EdgeLine& l1, const EdgeLine& l2, PointF& crossing) {
  return IntersectLines(l1.a, l1.b, l2.a, l2.b, crossing);
}

}  // namespace editor_decoder
