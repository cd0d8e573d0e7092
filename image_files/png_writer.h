#pragma once
// Writing 1-bit greyscale rows as a PNG through libpng.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace image_files {

// Writes `height` packed rows of `width` 1-bit grey samples (1 white, most significant bit
// first), each `stride` bytes apart, into the open stream, marked 96 dots per inch. False when
// libpng fails.
bool WriteBilevelPngRows(std::FILE* stream, const std::uint8_t* rows, std::size_t stride, int width, int height);

}  // namespace image_files
