#pragma once
// What an image file's headers claim, read without decoding it, for readers that hand files to
// a decoder outside this library (the camera's GStreamer pipelines): the picture sizes every
// frame or page claims and, for JPEG, the scans the decoder would make a pass for each.

#include "image_files/read_status.h"

namespace image_files {

// kOk when the file open at `fd` is a BMP, JPEG, PNG, GIF, TIFF or WebP file whose headers
// claim no picture beyond kMaxImagePixels and no more than kMaxProgressiveScans scans; kTooLarge
// beyond the pixel cap; kBadContent past the scan limit, or for headers that are cut short or
// name no picture; kBadFormat for a file of any other format; kCannotRead when reading fails.
// Reads with pread: the descriptor's offset stays where it was.
ImageRead CheckImageHeaders(int fd);

}  // namespace image_files
