/*
 * Reorders UYVY rows into the reader's byte order and fills plain grey frames, in buffers the
 * caller has already sized.
 */
#include "camera/frame_packing.h"

namespace camera {

void PackUyvyFrame(std::span<const std::uint8_t> uyvy, std::size_t stride, int width, int height,
                   std::span<std::uint8_t> packed) {
  const std::size_t groups = static_cast<std::size_t>(width) / 2;
  // Output rows carry no padding, whatever the input stride: a width of 160 gives 80 groups and
  // 320 bytes.
  const std::size_t rowBytes = groups * 4;
  // The last input row must be a full stride long too, padding included.
  if (width <= 0 || height <= 0 || width % 2 != 0 || uyvy.size() < stride * static_cast<std::size_t>(height) ||
      stride < groups * 4 || packed.size() < PackedFrameBytes(width, height)) {
    return;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = uyvy.data() + stride * static_cast<std::size_t>(y);
    std::uint8_t* out = packed.data() + rowBytes * static_cast<std::size_t>(y);
    for (std::size_t g = 0; g < groups; ++g) {
      const std::uint8_t* from = in + g * 4;
      std::uint8_t* to = out + g * 4;
      to[0] = from[2];  // V
      to[1] = from[3];  // Y of the second pixel
      to[2] = from[0];  // U
      to[3] = from[1];  // Y of the first pixel
    }
  }
}

void FillGreyFrame(std::span<std::uint8_t> packed, std::uint8_t luminance) {
  // Chroma of 128 is neutral; a tail shorter than four bytes stays untouched.
  for (std::size_t i = 0; i + 3 < packed.size(); i += 4) {
    packed[i] = 128;
    packed[i + 1] = luminance;
    packed[i + 2] = 128;
    packed[i + 3] = luminance;
  }
}

}  // namespace camera
