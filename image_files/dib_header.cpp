/*
 * Decodes a DIB's header from its little-endian bytes and works out how much space its rows take.
 * The row size from DibRowSize is what PixelRowsPresent weighs against the bytes at hand.
 */
#include "image_files/dib_header.h"

#include "image_files/little_endian.h"

namespace image_files {

bool ParseDibHeader(std::span<const std::uint8_t> dib, DibHeader& header) {
  if (dib.size() < static_cast<std::size_t>(kInfoHeaderSize)) return false;
  header.headerSize = ReadLe32(dib, 0);
  header.width = static_cast<std::int32_t>(ReadLe32(dib, 4));
  header.height = static_cast<std::int32_t>(ReadLe32(dib, 8));
  header.bitCount = ReadLe16(dib, 14);
  header.compression = ReadLe32(dib, 16);
  header.coloursUsed = ReadLe32(dib, 32);
  return true;
}

// Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits give (120 + 31) / 32 * 4 =
// 16 bytes.
std::int64_t DibRowSize(std::int64_t width, int bitCount) { return (bitCount * width + 31) / 32 * 4; }

bool PixelRowsPresent(std::int64_t rowSize, std::int64_t height, std::size_t available) {
  // Divided rather than multiplied: the product of two header fields can overflow.
  return height <= 0 || rowSize <= static_cast<std::int64_t>(available) / height;
}

}  // namespace image_files
