#pragma once
// Measures a blob's outer contour (centroid, far and near points, chord lengths, shape class) or
// registers one of its holes in the nested-contour table.

#include <cstdint>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// outer = 1: classify the contour just traced into the contour buffer; outer = 0: count a hole of
// the blob `label`.
void AnalyseContour(const EngineWorkArea& area, BlobRecord& record, int label, int outer);

// Floor of the square root.
std::int32_t IntegerSqrt(std::int64_t value);

}  // namespace reader_engine
