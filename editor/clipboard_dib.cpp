/*
 * Lays out one buffer as header, colour table and pixel rows, each part written where the previous
 * one ends. PackedSymbolDib sizes the buffer and calls the three writers. WriteRows derives height
 * and stride again from the same scaling helpers, so the rows fill exactly the space allotted to
 * them.
 */
#include "editor/clipboard_dib.h"

#include "image_files/little_endian.h"

namespace editor {
namespace {

using image_files::PutLe16;
using image_files::PutLe32;

void WriteInfoHeader(std::uint8_t* out, int width, int height, std::uint32_t imageBytes) {
  PutLe32(out + 0, kDibHeaderSize);
  PutLe32(out + 4, static_cast<std::uint32_t>(width));
  PutLe32(out + 8, static_cast<std::uint32_t>(height));  // > 0: rows stored bottom-up
  PutLe16(out + 12, 1);                                  // planes
  PutLe16(out + 14, 1);                                  // bits per pixel
  PutLe32(out + 16, 0);                                  // no compression
  PutLe32(out + 20, imageBytes);
  PutLe32(out + 24, kPixelsPerMetre);
  PutLe32(out + 28, kPixelsPerMetre);
  PutLe32(out + 32, 0);  // colours used: all of the 1-bit table
  PutLe32(out + 36, 0);  // important colours: all
}

void WriteColourTable(std::uint8_t* out) {
  // Blue, green, red, reserved: index 0 black, index 1 white.
  static constexpr std::uint8_t kTable[kDibColourTableSize] = {0, 0, 0, 0, 255, 255, 255, 0};
  for (std::size_t i = 0; i < kDibColourTableSize; ++i) out[i] = kTable[i];
}

void WriteRows(std::uint8_t* out, const SymbolBitmap& bitmap, int moduleSize) {
  const std::size_t stride = DibRowStride(ScaledWidth(bitmap, moduleSize));
  const int height = ScaledHeight(bitmap, moduleSize);
  for (int y = 0; y < height; ++y) {
    // Row y of the picture goes to stored row height - 1 - y, because the positive height in the
    // header means bottom-up. For a 58 x 58 image the stride is (58 + 31) / 32 * 4 = 8, so row 0
    // starts at byte 456 and row 57 at byte 0.
    PackScaledRow(bitmap, moduleSize, y, out + static_cast<std::size_t>(height - 1 - y) * stride);
  }
}

}  // namespace

std::vector<std::uint8_t> PackedSymbolDib(const SymbolBitmap& bitmap, int moduleSize) {
  const int width = ScaledWidth(bitmap, moduleSize);
  const int height = ScaledHeight(bitmap, moduleSize);
  const std::size_t imageBytes = DibRowStride(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> dib(kDibHeaderSize + kDibColourTableSize + imageBytes, 0);
  WriteInfoHeader(dib.data(), width, height, static_cast<std::uint32_t>(imageBytes));
  WriteColourTable(dib.data() + kDibHeaderSize);
  WriteRows(dib.data() + kDibHeaderSize + kDibColourTableSize, bitmap, moduleSize);
  return dib;
}

}  // namespace editor
