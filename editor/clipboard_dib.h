#pragma once
// The scaled symbol as a packed 1-bit device-independent bitmap: 40-byte header, two-entry colour
// table (black, white), then the rows bottom-up. This is the clipboard and drag image, and the
// BMP file is the same bytes behind a 14-byte file header.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/symbol_bitmap.h"

namespace editor {

inline constexpr std::size_t kDibHeaderSize = 40;
inline constexpr std::size_t kDibColourTableSize = 8;
inline constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

// Bytes of one padded row of a 1-bit image P pixels wide: S = ((P + 31) div 32) x 4.
constexpr std::size_t DibRowStride(int width) { return static_cast<std::size_t>((width + 31) / 32) * 4; }

// 48 + I bytes, I = S x P. Dark pixels are bit 0 (black), light ones bit 1 (white).
std::vector<std::uint8_t> PackedSymbolDib(const SymbolBitmap& bitmap, int moduleSize);

}  // namespace editor
