#pragma once
// The global threshold of the working image: Otsu's method with integer class means.

#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// Sets header.threshold for `image` and, unless the image has at most two grey levels above 0,
// header.meanCode. `histogram` is 256 counters of scratch.
void ChooseThreshold(EngineHeader& header, std::span<const std::uint8_t> image,
                     std::span<std::uint32_t, 256> histogram);

// The same from the image's histogram, as ChooseThreshold leaves it.
void ChooseThresholdOfHistogram(EngineHeader& header, std::span<const std::uint32_t, 256> histogram);

}  // namespace reader_engine
