#pragma once
// From the frame's grey to the 2x working grey image: tone curve, contrast stretch, the in-place
// sharpening at distance 3 (left out by the engine's further attempts) and the in-place upscaling.

#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

enum class Sharpening : bool { kNone, kAtDistanceThree };

// The first width x height bytes of `plane` hold the frame's grey; afterwards the whole plane
// holds the working grey image. `toneTable` is 256 bytes of scratch.
void PrepareWorkingImage(EngineHeader& header, std::span<std::uint8_t> plane, int width, int height,
                         Sharpening sharpening, std::span<std::uint8_t, 256> toneTable);

}  // namespace reader_engine
