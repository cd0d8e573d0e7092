#pragma once
// Turning the pixels of an uncompressed 1-, 4-, 8- or 24-bit DIB (bottom-up rows) into a grey
// image, tracking the darkest and lightest grey for the start threshold.

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor_decoder/decode_result.h"
#include "image_files/dib_header.h"
#include "image_files/image_buffer.h"

namespace editor_decoder {

using image_files::AllocateImage;
using image_files::DibHeader;
using image_files::DibRowSize;
using image_files::GreyImage;
using image_files::ImageBuffer;
using image_files::kDibBitFields;
using image_files::kDibRgb;
using image_files::kInfoHeaderSize;
using image_files::ParseDibHeader;
using image_files::PixelRowsPresent;

using image_files::GreyOf;

// True for the layouts read here directly: BI_RGB with 1, 4, 8 or 24 bits per pixel.
bool IsDirectDib(const DibHeader& header);

// Reads a direct DIB of positive width and height; `dib` holds the header and the colour table
// that follows it. DecodeOk, DecodeBadContent when the colour table or the pixel rows are cut
// short, DecodeNoMemory when the grey image cannot be had (or would be too large).
DecodeResult ReadDibGrey(const DibHeader& header, std::span<const std::uint8_t> dib,
                         std::span<const std::uint8_t> pixels, GreyImage& grey);

}  // namespace editor_decoder
