#pragma once
// The outer corners of a finder ring: the contour point farthest from a reference point (the far
// corner) and the nearest one (the near corner), each moved one pixel towards the denser dark
// side.

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// Re-traces the ring's outer contour and stores its refined far and near corners in the record.
// False when the outer contour cannot be reached or is too long to store.
bool FindRingCorners(const EngineWorkArea& area, int ringLabel, ContourPoint reference);

// The corners FindRingCorners stored for the ring `label`.
inline ContourPoint FarCorner(const EngineWorkArea& area, int label) { return area.blob(label).corners[kFarCorner]; }
inline ContourPoint NearCorner(const EngineWorkArea& area, int label) { return area.blob(label).corners[kNearCorner]; }

// `p` moved one pixel towards the neighbour whose surroundings, with its two adjacent
// directions', hold the most dark pixels; unmoved when there are none. The card-code locator
// refines its marker D with it.
ContourPoint RefineCorner(const EngineWorkArea& area, ContourPoint p);

}  // namespace reader_engine
