#pragma once
// Reading a PNG file into a grey image for the decoder. Transparent pixels are laid over white,
// as a viewer shows them, so that dark modules on a transparent background stay readable.

#include <string>

#include "editor_decoder/dib_reading.h"

namespace editor_decoder {

// DecodeOk; DecodeFileError when the file is not a regular file or does not open or read;
// DecodeBadFormat when it is not a PNG file; DecodeBadContent when libpng cannot decode it or
// its compressed data is too short to hold the rows it claims; DecodeNoMemory when the image
// cannot be held or has more than kMaxImagePixels pixels.
DecodeResult PngReadGrey(const std::string& path, GreyImage& grey);

}  // namespace editor_decoder
