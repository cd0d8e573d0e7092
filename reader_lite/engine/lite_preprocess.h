#pragma once
// The earlier engine's way from the grey frame to a binary working image: a 5 x 5 sharpening
// filter, Otsu's threshold with single-precision class means, and a bias that is dropped once the
// effective threshold gets dark.

#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"

namespace reader_lite {

// For every pixel at least two from the edge: clamp((16 v + 2 S3 - S5) >> 3), S3 and S5 the sums
// of its 3 x 3 and 5 x 5 neighbourhoods, stored two pixels up and left of its source so that the
// pass runs in place.
void SharpenFiveByFive(std::span<std::uint8_t> grey, int width, int height);

// Sets header.threshold and header.meanCode for `image`.
void ChooseLiteThreshold(reader_engine::EngineHeader& header, std::span<const std::uint8_t> image);

// Every pixel below threshold - bias becomes 0 (dark), the others 255; an effective threshold
// below 64 resets the bias.
void BinariseLite(reader_engine::EngineHeader& header, std::span<std::uint8_t> image);

// A failed attempt lowers the next effective threshold by a quarter of this one.
void RaiseLiteBias(reader_engine::EngineHeader& header);

}  // namespace reader_lite
