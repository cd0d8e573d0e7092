#pragma once
// The BITMAPINFOHEADER of a DIB, as BMP files and the clipboard carry it: the fields a reader
// needs to know how many bytes its rows take.

#include <cstddef>
#include <cstdint>
#include <span>

namespace image_files {

inline constexpr int kInfoHeaderSize = 40;         // BITMAPINFOHEADER
inline constexpr std::uint32_t kDibRgb = 0;        // BI_RGB
inline constexpr std::uint32_t kDibBitFields = 3;  // BI_BITFIELDS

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

}  // namespace image_files
