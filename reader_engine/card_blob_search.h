#pragma once
// Looking for a blob around a point, and snapping a counted size to a card-code size.

#include <cstdint>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

inline constexpr std::int32_t kAnyClass = -1;

// The label at `point` when it qualifies, else the qualifying label nearest to `point` among the
// eight compass points at distances 2R ... 1 (points within 2 pixels of the border skipped).
// Qualifying: a label other than `excluded`, of at least `minClass` when one is given; without a
// minimum class the blob found must have fewer than 65 contour points. 0 when none is found.
int FindBlobNear(const EngineWorkArea& area, ContourPoint point, int excluded, int radius, std::int32_t minClass);

// 13, 17, 19, 23 or 29: an exact size stays, another estimate from 10 up rounds up to the next
// size; 0 below 10 or above 29.
int SnapCardSize(int estimate);

}  // namespace reader_engine
