#pragma once
// The camera frame format the reader expects: two bytes a pixel, each pair of horizontally
// adjacent pixels as V, Y of the second pixel, U, Y of the first pixel. GStreamer hands us UYVY
// (U, Y first, V, Y second), so every group of four bytes is reordered.

#include <cstddef>
#include <cstdint>
#include <span>

namespace camera {

inline constexpr std::size_t PackedFrameBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2;
}

// `uyvy` holds `height` rows of `stride` bytes; `packed` receives PackedFrameBytes(width, height)
// bytes. The width must be even (frames are whole pairs); anything else leaves `packed` as it is.
void PackUyvyFrame(std::span<const std::uint8_t> uyvy, std::size_t stride, int width, int height,
                   std::span<std::uint8_t> packed);

// A frame of one grey level, without colour.
void FillGreyFrame(std::span<std::uint8_t> packed, std::uint8_t luminance);

}  // namespace camera
