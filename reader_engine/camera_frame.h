#pragma once
// The caller's camera frame as EngineDecodeFrame received it, for stages that read it again.

#include <cstdint>
#include <span>

namespace reader_engine {

struct CameraFrame {
  std::span<const std::uint8_t> pixels;
  int width;
  int height;
  int bitsPerPixel;
};

}  // namespace reader_engine
