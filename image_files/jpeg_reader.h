#pragma once
// Reading a JPEG file into RGB rows.

#include <cstdint>
#include <string>

#include "image_files/image_buffer.h"
#include "image_files/image_limits.h"
#include "image_files/read_status.h"

namespace image_files {

// One-component (greyscale) images come back with equal red, green and blue. kCannotOpen,
// kCannotRead; kBadContent for a file that is no JPEG, data the library cannot decode, data
// ending early, data far too short for the size claimed, or more than kMaxProgressiveScans
// scans; kBadFormat for output of neither one nor three components (CMYK, YCCK); kTooLarge
// beyond kMaxImagePixels; kNoMemory. A picture of more than `maxPixels` pixels comes back
// reduced in the decompressor to the largest size of 1/8 to 7/8 of its own within them (or to
// 1/8). On any failure `image` is left empty, width and height 0.
ImageRead JpegReadRgb(const std::string& path, RgbImage& image, std::int64_t maxPixels = kMaxImagePixels);

}  // namespace image_files
