#pragma once
// Binarisation at the biased threshold, and the adaptation of bias and tone curve to scenes whose
// effective threshold is very dark or very bright.

#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// Every pixel below threshold - thresholdBias becomes 0 (dark), every other 255 (light).
void BinariseAndAdapt(EngineHeader& header, std::span<std::uint8_t> image);

// A frame without a symbol lowers the next frame's effective threshold by an eighth of this one's.
void RaiseThresholdBias(EngineHeader& header);

}  // namespace reader_engine
