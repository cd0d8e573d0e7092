#pragma once
// The earlier reader turns the preview pixels into grey itself before it calls its engine.

#include <cstdint>
#include <span>

namespace reader_lite {

// One grey byte per pixel into `grey`: 24 bits (b0 b1 b2) give (b0 + 2 b1 + b2) >> 2, 16 bits
// (word v) ((v >> 4) & 0x7E) + 2 (v & 0x1F) + 2 (v >> 11); other depths leave `grey` as it is.
// 0 when the grey buffer or the pixels are missing or shorter than width x height, else 1.
int GreyFromPixels(std::span<std::uint8_t> grey, std::span<const std::uint8_t> pixels, int width, int height,
                   int bitsPerPixel);

}  // namespace reader_lite
