#pragma once
// GIF, WebP and TIFF files, which the command line reads beside the editor's formats, each through
// its Debian library, into a grey image. Transparent pixels are laid over white; the first image
// of a file with several is read. Every reader keeps the pixel cap and refuses a file whose
// compressed data is far too short for the size it claims before its pixels are allocated.

#include <cstdint>
#include <string>

#include "image_files/image_buffer.h"
#include "image_files/read_status.h"

namespace image_files {

// kOk with a picture of at most `maxPixels` pixels: a larger one comes back reduced (WebP in its
// decoder, the others by ReduceGreyToFit). kCannotOpen or kCannotRead for a file that is not a
// regular file or cannot be read; kBadFormat for a file that is not of the format; kBadContent
// for data the library cannot decode or far too short for its size; kTooLarge beyond
// kMaxImagePixels; kNoMemory.
ImageRead GifReadGrey(const std::string& path, GreyImage& grey, std::int64_t maxPixels);
ImageRead WebpReadGrey(const std::string& path, GreyImage& grey, std::int64_t maxPixels);
ImageRead TiffReadGrey(const std::string& path, GreyImage& grey, std::int64_t maxPixels);

}  // namespace image_files
