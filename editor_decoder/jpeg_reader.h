#pragma once
// Reading a JPEG file into RGB rows for the decoder.

#include <string>

#include "editor_decoder/image_buffer.h"

namespace editor_decoder {

// width x height x 3 bytes, red, green, blue, top row first, rows without gaps.
struct RgbImage {
  ImageBuffer pixels;
  int width = 0;
  int height = 0;
};

enum class JpegReadStatus {
  kOk,
  kCannotOpen,             // not a regular file, or it does not open for reading
  kCannotRead,             // reading it failed part way
  kBadData,                // not a JPEG, data the library cannot decode, data ending early, data far
                           // too short for the size claimed, or more than 50 progressive scans
  kUnsupportedComponents,  // output of neither one nor three components (CMYK, YCCK)
  kTooLarge,               // more pixels than the decoder accepts (kMaxImagePixels)
  kNoMemory,
};

// One-component (greyscale) images come back with equal red, green and blue. On any failure
// `image` is left empty, width and height 0.
JpegReadStatus JpegReadRgb(const std::string& path, RgbImage& image);

}  // namespace editor_decoder
