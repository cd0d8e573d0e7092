#pragma once
// One raster pass over the binary working image that labels every dark blob, traces and measures
// its outer contour and registers its holes. Afterwards every dark pixel holds its label.

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

inline constexpr int kMinBlobs = 6;
inline constexpr int kMaxLabel = 252;

// True when the image holds 6 to 252 blobs; otherwise raises the threshold bias and returns false.
bool LabelBlobs(const EngineWorkArea& area);

}  // namespace reader_engine
