#pragma once
// The symbol's size in modules from the timing pattern between two finders' near corners.

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// Counts the changes of pixel value on the line from `from` to `to` (the timing pattern plus the
// rings it starts and ends in) and snaps the module count to 21, 25, ... 69; 0 when it cannot.
int MeasureDimension(const EngineWorkArea& area, ContourPoint from, ContourPoint to);

// Whether a snapped dimension past the largest symbol (69) is refused.
enum class DimensionCap { kLargestSymbol, kNone };

// A raw module count snapped to a valid dimension: 18-20 become 21, the rest rounds to the nearest
// 21 + 4k (halves up); 0 below 18, and with the cap above 69.
int SnapDimension(int modules, DimensionCap cap = DimensionCap::kLargestSymbol);

}  // namespace reader_engine
