/*
 * Reduces 24-bit or 16-bit pixels to one grey byte each, after checking both buffers against the
 * frame size.
 */
#include "reader_lite/engine/grey_from_pixels.h"

#include <cstddef>

namespace reader_lite {

int GreyFromPixels(std::span<std::uint8_t> grey, std::span<const std::uint8_t> pixels, int width, int height,
                   int bitsPerPixel) {
  if (width <= 0 || height <= 0) return 0;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (grey.data() == nullptr || pixels.data() == nullptr || grey.size() < count) return 0;
  if (bitsPerPixel == 24) {
    if (pixels.size() < 3 * count) return 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* p = &pixels[3 * i];
      // The weights 1, 2, 1 add up to 4, so the largest sum, 1020, shifts down to 255.
      grey[i] = static_cast<std::uint8_t>((p[0] + 2 * p[1] + p[2]) >> 2);
    }
  } else if (bitsPerPixel == 16) {
    if (pixels.size() < 2 * count) return 0;
    for (std::size_t i = 0; i < count; ++i) {
      // The low byte of the word comes first.
      const unsigned v = pixels[2 * i] | (static_cast<unsigned>(pixels[2 * i + 1]) << 8);
      // The three parts reach 126, 62 and 62 at most, so a word of 0xFFFF gives 250, not 255.
      grey[i] = static_cast<std::uint8_t>(((v >> 4) & 0x7E) + 2 * (v & 0x1F) + 2 * (v >> 11));
    }
  }
  return 1;
}

}  // namespace reader_lite
