#pragma once
// DIB layouts that the decoder does not read directly, converted into a 24-bit bottom-up DIB
// of the same size: 16- and 32-bit pixels, plain (BI_RGB: 5-5-5 and blue-green-red-unused) or
// with colour masks (BI_BITFIELDS, the three masks after the 40-byte header fields).

#include <cstdint>
#include <span>

#include "editor_decoder/dib_reading.h"

namespace editor_decoder {

struct Dib24 {
  DibHeader header;  // 24 bits, BI_RGB, the source's width and height
  ImageBuffer pixels;
  std::size_t byteCount = 0;
};

// DecodeOk; DecodeBadFormat for a layout not covered (compressed, or another bit depth);
// DecodeBadContent when masks or rows are cut short; DecodeNoMemory when the 24-bit buffer cannot
// be had. Width and height must be positive.
DecodeResult ConvertDibTo24(const DibHeader& header, std::span<const std::uint8_t> dib,
                            std::span<const std::uint8_t> pixels, Dib24& converted);

}  // namespace editor_decoder
