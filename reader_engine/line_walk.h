#pragma once
// Walks along a straight line between two pixels in max(|dx|, |dy|) + 1 equal fixed-point steps,
// visiting the inner points only.

#include <algorithm>
#include <cstdlib>

#include "reader_engine/blob_record.h"
#include "reader_engine/fixed_point.h"

namespace reader_engine {

// Calls visit(point) for each inner point in order from `from` to `to`; stops early when visit
// returns false. Returns false when it was stopped.
template <typename Visit>
bool WalkInnerPoints(ContourPoint from, ContourPoint to, Visit&& visit) {
  const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) + 1;
  const std::int64_t stepX = (to.x - from.x) * kFixedOne / steps;
  const std::int64_t stepY = (to.y - from.y) * kFixedOne / steps;
  const FixedPoint start = ToFixed(from);
  for (int i = 1; i < steps; ++i) {
    if (!visit(ToPixel({start.x + i * stepX, start.y + i * stepY}))) return false;
  }
  return true;
}

}  // namespace reader_engine
