#pragma once
// An export of our camera libraries beside the six functions: the newest frame at the camera's
// own size, as grey, for a reader that searches it where the small frame gives no symbol. A
// reader that does not find it works with the small frames alone.

#include <cstdint>

extern "C" {

// Copies the newest full-size frame (one byte of luminance a pixel, rows top down, no padding)
// into `grey` when `capacity` holds it, and returns its number (1, 2, ... in the order frames
// arrived). Sets `width` and `height` to its size whenever there is one, so that a caller can
// size its buffer; returns 0 when no frame has arrived or `capacity` is too small.
using CameraCopyFullFrameFunction = std::uint64_t (*)(std::uint8_t* grey, std::uint64_t capacity, std::int32_t* width,
                                                      std::int32_t* height);
}

namespace camera {

inline constexpr const char* kCopyFullFrameName = "Camera_CopyFullFrame";

}  // namespace camera
