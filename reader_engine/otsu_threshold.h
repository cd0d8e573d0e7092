#pragma once
// The global threshold of the working image: Otsu's method, with integer class means for this
// engine and single-precision ones for the earlier engine.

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

// How the two class means enter the between-class variance.
enum class ClassMeans {
  kWholeLevels,      // each truncated to a whole grey level
  kSinglePrecision,  // as float quotients
};

// The pixels of `image` per grey level.
void CountGreyLevels(std::span<const std::uint8_t> image, std::span<std::uint32_t, 256> histogram);

// Otsu's method over a histogram of at least one pixel: header.threshold the level of 1 ... 254
// that maximises the between-class variance (128 when none does), header.meanCode the negated
// mean grey.
void ChooseOtsuThreshold(EngineHeader& header, std::span<const std::uint32_t, 256> histogram, ClassMeans means);

}  // namespace reader_engine
