#pragma once
// The grey picture of an image file as `glyph decode` reads it: BMP in either row order, JPEG,
// PNG, and GIF, WebP and TIFF, which the editor does not read; reduced to what the decoders take.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/dib_reading.h"
#include "image_files/image_format.h"
#include "image_files/read_status.h"

namespace glyph_cli {

// A picture as the decoders take it.
struct DecodablePicture {
  editor_decoder::GreyImage grey;
  bool singleThreshold = false;  // a 1-bit BMP, which needs no other threshold

  std::span<const std::uint8_t> pixels() const {
    return {grey.pixels.get(), static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height)};
  }
  int startThreshold() const { return (grey.darkest + grey.lightest) / 2; }
};

// `format` is the file's format by its first bytes; kUnknown reads it by `extension` as the
// editor does. `read` receives what reading the file gave (the system's reason, the pixel cap).
// Result codes as the file sources give them.
editor_decoder::DecodeResult ReadPicture(const std::string& path, image_files::ImageFormat format,
                                         std::string_view extension, DecodablePicture& picture,
                                         image_files::ImageRead& read);

}  // namespace glyph_cli
