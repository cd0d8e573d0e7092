#pragma once
// What an image file may cost before it is refused, whatever its format and whichever command
// reads it: a header claiming a huge picture costs nothing to make and gigabytes to honour.

#include <cstdint>
#include <string_view>

namespace image_files {

// Images beyond this many pixels are refused before their pixels are allocated: 200 megapixels
// hold the largest phone photographs.
inline constexpr std::int64_t kMaxImagePixels = 200'000'000;
inline constexpr std::string_view kPixelCapText = "more than 200 megapixels";

// The largest picture handed to a decoder. A larger one is reduced to fit first: the decoders'
// working images grow with the picture, and no symbol in a photograph needs more pixels.
inline constexpr std::int64_t kMaxDecodedPixels = std::int64_t{32} * 1024 * 1024;

// A progressive JPEG may repeat scans without end, each a pass over every block; encoders write
// a dozen or two, and 50 take half a second on an image at the pixel cap's half.
inline constexpr int kMaxProgressiveScans = 50;

}  // namespace image_files
