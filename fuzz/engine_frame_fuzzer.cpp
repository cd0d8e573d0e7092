// Whole camera frames through EngineDecodeFrame: the input is a 160 x 120 grey frame (shorter
// inputs are repeated to fill it), decoded three times on one work area so that the threshold
// and tone adaptation of one frame steers the next, once per pixel format the engine takes.
// Seeds worth starting from are frames of real symbols (write_engine_frame_seeds writes QR Code
// symbols and card codes); every locator and sampler reads pixels at positions it computed, which
// is what this target exercises.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFramesPerInput = 3;
constexpr int kPixelFormats[] = {8, 16, 24, 32};  // bits per pixel, chosen by the first byte

void Record(void*, reader_engine::EngineResult&, std::int32_t) {}

// The grey frame in `bitsPerPixel` (8, 16, 24 or 32), rows top down.
std::vector<std::uint8_t> InFormat(const std::vector<std::uint8_t>& grey, int bitsPerPixel) {
  std::vector<std::uint8_t> frame;
  frame.reserve(grey.size() * static_cast<std::size_t>(bitsPerPixel / 8));
  for (std::uint8_t g : grey) {
    switch (bitsPerPixel) {
      case 8: frame.push_back(g); break;
      case 16: {
        const int five = g >> 3;
        const int word = (five << 11) | ((g >> 2) << 5) | five;
        frame.push_back(static_cast<std::uint8_t>(word));
        frame.push_back(static_cast<std::uint8_t>(word >> 8));
        break;
      }
      case 24: frame.insert(frame.end(), {g, g, g}); break;
      default: frame.insert(frame.end(), {0, g, g, g}); break;
    }
  }
  return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(kWidth * kHeight));
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = data[i % size];
  const int bitsPerPixel = kPixelFormats[data[0] % 4];
  const std::vector<std::uint8_t> frame = InFormat(grey, bitsPerPixel);
  std::vector<std::uint8_t> block(static_cast<std::size_t>(reader_engine::EngineWorkSize(kWidth, kHeight)));
  std::fill(block.begin(), block.end(), static_cast<std::uint8_t>(size));
  const reader_engine::ResultClassifier classifier{&Record, nullptr};
  for (int i = 0; i < kFramesPerInput; ++i) {
    reader_engine::EngineDecodeFrame(frame, block, kWidth, kHeight, bitsPerPixel, classifier);
  }
  return 0;
}
