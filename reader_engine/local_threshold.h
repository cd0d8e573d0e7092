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

// Bytes of scratch the local threshold needs for a working image of width x height.
std::size_t LocalThresholdScratchBytes(int width, int height);

// Measures the tiles of `image` (width x height grey, row-major) into `scratch`, which holds at
// least LocalThresholdScratchBytes(width, height) bytes. One measure serves every cut of the
// image, at any reach.
void MeasureLocalTiles(std::span<const std::uint8_t> image, int width, int height, std::span<std::uint8_t> scratch);

// Turns the tiles measured in `scratch` into those of the negative image (each pixel 255 minus
// its grey), as if that had been measured.
void InvertLocalTiles(int width, int height, std::span<std::uint8_t> scratch);

// Cuts the measured `image` into `cut` (the same size; it may be `image` itself) of 0 (dark) and
// 255 (light), averaging the tiles within `reach`.
void CutByLocalThreshold(std::span<const std::uint8_t> image, std::span<std::uint8_t> cut, int width, int height,
                         int reach, std::span<std::uint8_t> scratch);

// Measures and cuts `image` in place.
void BinariseByLocalThreshold(std::span<std::uint8_t> image, int width, int height, int reach,
                              std::span<std::uint8_t> scratch);

}  // namespace reader_engine
