#pragma once
// The grey picture of an image file as `glyph decode` reads it: BMP in either row order, JPEG,
// PNG, and GIF, WebP and TIFF, which the editor does not read; reduced to what the decoders take.

#include <string>
#include <string_view>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/dib_reading.h"
#include "image_files/image_format.h"
#include "image_files/read_status.h"

namespace glyph_cli {

// `format` is the file's format by its first bytes; kUnknown reads it by `extension` as the
// editor does. `singleThreshold` as ReadDibAsGrey sets it for a 1-bit BMP; `read` receives what
// reading the file gave (the system's reason, the pixel cap). Result codes as the file sources
// give them.
editor_decoder::DecodeResult ReadImageGrey(const std::string& path, image_files::ImageFormat format,
                                           std::string_view extension, editor_decoder::GreyImage& grey,
                                           bool& singleThreshold, image_files::ImageRead& read);

}  // namespace glyph_cli
