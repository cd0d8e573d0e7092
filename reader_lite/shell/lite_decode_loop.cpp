#include "reader_lite/shell/lite_decode_loop.h"

#include <new>
#include <utility>
#include <vector>

#include "reader_lite/engine/grey_from_pixels.h"
#include "reader_lite/engine/lite_engine.h"

namespace reader_lite {

constexpr int kPreviewBitsPerPixel = 24;

// The frame and grey buffers of one run of the decode thread, allocated when it starts and
// freed when it ends.
struct LiteDecodeLoop::DecodeBuffers {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> frame;
  std::vector<std::uint8_t> grey;
};

LiteDecodeLoop::LiteDecodeLoop(reader::CameraFrameExchange& frames, Dispatch dispatch, std::function<void()> beep,
                               reader::DecodeTiming timing)
    : frames_(frames),
      dispatch_(std::move(dispatch)),
      runner_(reader::OutlivedRunPolicy::kRefuseStartUntilFinished, timing, std::move(beep)) {}

int LiteDecodeLoop::StartDecodeThread(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return runner_.Start([this, width, height](reader::DecodeRun& run) { LiteDecodeThread(run, width, height); });
}

int LiteDecodeLoop::StopDecodeThread() { return runner_.Stop(); }

void LiteDecodeLoop::LiteDecodeThread(reader::DecodeRun& run, int width, int height) {
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  DecodeBuffers buffers{width, height, {}, {}};
  try {
    buffers.grey.resize(pixels);
    buffers.frame.resize(pixels * 3);
  } catch (const std::bad_alloc&) {
    return;
  }
  while (run.WaitForNextPoll()) DecodeOneFrame(run, buffers);
}

void LiteDecodeLoop::DecodeOneFrame(const reader::DecodeRun& run, DecodeBuffers& buffers) {
  if (scanEnabled_.load() != 1) return;
  scanEnabled_ = 0;
  const std::uint64_t number = frames_.CopyLatest(buffers.frame);
  const int width = buffers.width;
  const int height = buffers.height;
  if (number != 0 && GreyFromPixels(buffers.grey, buffers.frame, width, height, kPreviewBitsPerPixel) == 1) {
    const std::int32_t result = LiteDecodeFrame(engine_, buffers.grey, width, height, kLiteReaderMode);
    ++framesDecoded_;
    if (result > 0 && run.running()) {
      dispatch_(engine_.buffers->result);
      ++dispatchCount_;
    }
    lastFrameNumber_ = number;
  }
  scanEnabled_ = 1;
}

}  // namespace reader_lite
