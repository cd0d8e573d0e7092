#pragma once
// Measures a blob's outer contour (centroid, far and near points, chord lengths, shape class) or
// registers one of its holes in the nested-contour table.

#include <cstdint>
#include <span>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// outer = 1: classify the contour just traced into the contour buffer; outer = 0: count a hole of
// the blob `label`.
void AnalyseContour(const EngineWorkArea& area, BlobRecord& record, int label, int outer);

// The chords of an outer contour of more than five points: the long chord from the point farthest
// from the centroid to the point half the contour further on, and the cross-section from the
// nearest point (r) and the point opposite it (s) through the long chord's middle.
struct ContourMeasures {
  ContourPoint far;
  ContourPoint q;         // half the contour on from far
  ContourPoint r;         // nearest to the centroid
  ContourPoint s;         // half the contour on from r
  std::int32_t diagonal;  // |far - q|
  std::int32_t a;         // middle of the long chord to s
  std::int32_t b;         // middle of the long chord to r
  std::int32_t c;         // |s - r|

  std::int32_t crossLength() const { return a + b; }
  // The long chord's ends, the one with the smaller x + y first (q on a tie).
  ContourPoint chordStart() const { return far.x + far.y < q.x + q.y ? far : q; }
  ContourPoint chordEnd() const { return far.x + far.y < q.x + q.y ? q : far; }
};

ContourMeasures MeasureContour(std::span<const ContourPoint> points, ContourPoint centroid);

}  // namespace reader_engine
