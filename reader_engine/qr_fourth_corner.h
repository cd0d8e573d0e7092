#pragma once
// The symbol's fourth (bottom-right) corner, which has no finder: extrapolated and searched for
// along the symbol's edges for version 1, fitted to finders B, C and the alignment pattern for
// larger symbols.

#include <optional>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/fixed_point.h"

namespace reader_engine {

// Where the bottom-right alignment pattern's centre is expected, from the finder centroids
// (1/1024 pixel).
FixedPoint ExpectedAlignmentCentre(const EngineWorkArea& area);

// Needs the finders, their ring corners and the dimension in the geometry record. Sets the
// geometry's alignment label for dimensions 25 and up.
std::optional<ContourPoint> FindFourthCorner(const EngineWorkArea& area);

// How many of the 61 test points on finders B, C and the alignment pattern sample as expected
// with `corner` as the fourth corner.
int ScoreFourthCorner(const EngineWorkArea& area, ContourPoint corner);

}  // namespace reader_engine
