/*
 * Builds the one-pixel-per-module bitmap from a symbol matrix or from ready pixels, and packs rows
 * of its scaled form into bits.
 */
#include "editor/symbol_bitmap.h"

#include <utility>

namespace editor {

SymbolBitmap SymbolBitmap::FromModules(const symbol::ModuleMatrix& modules, int version) {
  SymbolBitmap bitmap;
  const int n = symbol::SymbolSize(version);
  bitmap.width_ = bitmap.height_ = SymbolBitmapSize(version);
  // Starting all light gives the quiet zone without further writes; the loops below only set dark
  // modules.
  bitmap.dark_.assign(static_cast<std::size_t>(bitmap.width_) * static_cast<std::size_t>(bitmap.height_), 0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (modules.at(x, y) != 0) {
        const int px = x + kQuietZoneModules;
        const int py = y + kQuietZoneModules;
        bitmap.dark_[static_cast<std::size_t>(py * bitmap.width_ + px)] = 1;
      }
    }
  }
  return bitmap;
}

SymbolBitmap SymbolBitmap::FromPixels(int width, int height, std::vector<std::uint8_t> dark) {
  SymbolBitmap bitmap;
  // Mismatched sizes give the empty bitmap, because IsDark indexes dark_ with no bounds check.
  if (width <= 0 || height <= 0 || dark.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return bitmap;
  }
  bitmap.width_ = width;
  bitmap.height_ = height;
  bitmap.dark_ = std::move(dark);
  return bitmap;
}

void PackScaledRow(const SymbolBitmap& bitmap, int moduleSize, int y, std::uint8_t* row) {
  const int width = ScaledWidth(bitmap, moduleSize);
  for (int x = 0; x < width; ++x) {
    // Bits are only ever set, so a byte not zeroed beforehand would keep stray light pixels. A
    // light pixel at x = 10 sets 0x20 in row[1].
    if (!ScaledIsDark(bitmap, moduleSize, x, y))
      row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80u >> (x % 8)));
  }
}

}  // namespace editor
