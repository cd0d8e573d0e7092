#pragma once
// The editor's symbol bitmap: one pixel per module with a quiet zone of four light modules on
// every side, 4V + 25 pixels square. Everything the editor shows, writes or copies starts here;
// the module size only enters when the bitmap is scaled for output.

#include <cstdint>
#include <vector>

#include "symbol/module_matrix.h"

namespace editor {

inline constexpr int kQuietZoneModules = 4;
inline constexpr int kMinModuleSize = 1;
inline constexpr int kMaxModuleSize = 20;

constexpr int SymbolBitmapSize(int version) { return symbol::SymbolSize(version) + 2 * kQuietZoneModules; }

class SymbolBitmap {
 public:
  SymbolBitmap() = default;

  // Module (x, y) of the version's N x N matrix becomes pixel (x + 4, y + 4).
  static SymbolBitmap FromModules(const symbol::ModuleMatrix& modules, int version);
  // A drawing made elsewhere (width x height pixels, row-major, 1 = dark), written as it is.
  static SymbolBitmap FromPixels(int width, int height, std::vector<std::uint8_t> dark);

  // The editor's symbols are square: side() is their width and height.
  int side() const { return width_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0; }
  bool IsDark(int x, int y) const { return dark_[static_cast<std::size_t>(y * width_ + x)] != 0; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> dark_;  // row-major, 1 = dark
};

// Side P of the bitmap scaled by the module size: every module becomes a square of that many pixels.
inline int ScaledSide(const SymbolBitmap& bitmap, int moduleSize) { return bitmap.side() * moduleSize; }
inline int ScaledWidth(const SymbolBitmap& bitmap, int moduleSize) { return bitmap.width() * moduleSize; }
inline int ScaledHeight(const SymbolBitmap& bitmap, int moduleSize) { return bitmap.height() * moduleSize; }

// Pixel (x, y) of the scaled image.
inline bool ScaledIsDark(const SymbolBitmap& bitmap, int moduleSize, int x, int y) {
  return bitmap.IsDark(x / moduleSize, y / moduleSize);
}

// Row y of the scaled image as 1-bit pixels, leftmost pixel in the most significant bit, light
// pixels 1: the row form of both the DIB and the 1-bit PNG. `row` holds (width + 7) / 8 zeroed bytes.
void PackScaledRow(const SymbolBitmap& bitmap, int moduleSize, int y, std::uint8_t* row);

}  // namespace editor
