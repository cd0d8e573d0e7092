#pragma once
// Writing rows as a baseline JPEG through libjpeg.

#include <cstdint>
#include <cstdio>

namespace image_files {

// Compresses width x height pixels of `components` bytes each (1 grey, 3 red, green, blue), rows
// top to bottom without gaps, at `quality` into the open stream. False when libjpeg fails.
bool WriteJpegRows(std::FILE* stream, const std::uint8_t* pixels, int width, int height, int components, int quality);

}  // namespace image_files
