#pragma once
// What an image file may cost before it is refused, whatever its format and whichever command
// reads it: a header claiming a huge picture costs nothing to make and gigabytes to honour.

#include <cstdint>

namespace image_files {

// Images beyond this many pixels are refused before anything is allocated. 32 Mi pixels hold a
// 24-megapixel photograph.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{32} * 1024 * 1024;

// A progressive JPEG may repeat scans without end, each a pass over every block; encoders write
// a dozen or two, and 50 take half a second on an image at the pixel cap's half.
inline constexpr int kMaxProgressiveScans = 50;

}  // namespace image_files
