#pragma once
// Reading a PNG file into a grey image. Transparent pixels are laid over white, as a viewer
// shows them, so that dark modules on a transparent background stay readable.

#include <string>

#include "image_files/image_buffer.h"
#include "image_files/read_status.h"

namespace image_files {

// kOk; kCannotOpen or kCannotRead when the file is not a regular file or does not open or read;
// kBadFormat when it is not a PNG file; kBadContent when libpng cannot decode it or its
// compressed data is too short to hold the rows it claims; kTooLarge beyond kMaxImagePixels;
// kNoMemory when the image cannot be held.
ImageRead PngReadGrey(const std::string& path, GreyImage& grey);

}  // namespace image_files
