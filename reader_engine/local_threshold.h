#pragma once
// Binarisation of the working image against the local brightness: each 8 x 8 tile gets the
// midpoint of its darkest and brightest pixel, and each pixel is cut at the mean of those
// midpoints over the tiles within `reach` tiles of its own (5 x 5 tiles for a reach of 2). A tile of little contrast
// takes the midpoint of its neighbours' instead, so flat light or dark areas stay what surrounds them. It keeps finder
// rings apart where one global threshold merges them with their neighbours or closes their core.

#include <cstddef>
#include <cstdint>
#include <span>

namespace reader_engine {

// Bytes of scratch BinariseByLocalThreshold needs for a working image of width x height.
std::size_t LocalThresholdScratchBytes(int width, int height);

// Cuts `image` (width x height grey, row-major) in place into 0 (dark) and 255 (light).
// `scratch` holds at least LocalThresholdScratchBytes(width, height) bytes.
void BinariseByLocalThreshold(std::span<std::uint8_t> image, int width, int height, int reach,
                              std::span<std::uint8_t> scratch);

}  // namespace reader_engine
