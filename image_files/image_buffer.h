#pragma once
// Zero-filled pixel buffers whose allocation failure is a result, not an exception, and the
// grey and RGB images the readers hand over.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace image_files {

using ImageBuffer = std::unique_ptr<std::uint8_t[]>;

// Empty when the memory is not there.
inline ImageBuffer AllocateImage(std::size_t bytes) {
  return ImageBuffer(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]());
}

// Grey value of an 8-bit colour.
constexpr std::uint8_t GreyOf(int red, int green, int blue) {
  return static_cast<std::uint8_t>((77 * red + 150 * green + 29 * blue) >> 8);
}

// width x height bytes, row 0 at the top, 0 black; with its darkest and lightest grey.
struct GreyImage {
  ImageBuffer pixels;
  int width = 0;
  int height = 0;
  int darkest = 255;
  int lightest = 0;
  double reduction = 1;  // the file's pixels one pixel spans along each side: 1 unless reduced to fit
};

// width x height x 3 bytes, red, green, blue, top row first, rows without gaps.
struct RgbImage {
  ImageBuffer pixels;
  int width = 0;
  int height = 0;
  double reduction = 1;  // as GreyImage's
};

}  // namespace image_files
