#pragma once
// Turning the pixels of an uncompressed 1-, 4-, 8- or 24-bit DIB (bottom-up rows) into a grey
// image, tracking the darkest and lightest grey for the start threshold.

#include <cstddef>
#include <cstdint>
#include <span>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/image_buffer.h"

namespace editor_decoder {

inline constexpr int kInfoHeaderSize = 40;         // BITMAPINFOHEADER
inline constexpr std::uint32_t kDibRgb = 0;        // BI_RGB
inline constexpr std::uint32_t kDibBitFields = 3;  // BI_BITFIELDS

// The BITMAPINFOHEADER fields the decoder uses.
struct DibHeader {
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative for a top-down DIB
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
};

// False when `dib` is too short for a BITMAPINFOHEADER.
bool ParseDibHeader(std::span<const std::uint8_t> dib, DibHeader& header);

// Bytes per stored row, padded to 4 bytes.
std::int64_t DibRowSize(std::int64_t width, int bitCount);

// True when `available` bytes hold `height` rows of `rowSize` bytes.
bool PixelRowsPresent(std::int64_t rowSize, std::int64_t height, std::size_t available);

// Grey value of an 8-bit colour.
constexpr std::uint8_t GreyOf(int red, int green, int blue) {
  return static_cast<std::uint8_t>((77 * red + 150 * green + 29 * blue) >> 8);
}

struct GreyImage {
  ImageBuffer pixels;
  int width = 0;
  int height = 0;
  int darkest = 255;
  int lightest = 0;
};

// True for the layouts read here directly: BI_RGB with 1, 4, 8 or 24 bits per pixel.
bool IsDirectDib(const DibHeader& header);

// Reads a direct DIB of positive width and height; `dib` holds the header and the colour table
// that follows it. DecodeOk, DecodeBadContent when the colour table or the pixel rows are cut
// short, DecodeNoMemory when the grey image cannot be had (or would be too large).
DecodeResult ReadDibGrey(const DibHeader& header, std::span<const std::uint8_t> dib,
                         std::span<const std::uint8_t> pixels, GreyImage& grey);

}  // namespace editor_decoder
