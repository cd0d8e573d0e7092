/*
 * Drives one decoder per run: wait a poll, copy the newest frame into the decoder's buffer, decode
 * it, and dispatch if asked. The scan flag gates each round and is held at 0 while a frame is
 * being decoded.
 */
#include "reader/shell/frame_decode_loop.h"

#include <chrono>
#include <new>
#include <thread>
#include <utility>

namespace reader {

// The trailing parentheses zero the array; without them its bytes would be indeterminate.
std::unique_ptr<std::uint8_t[]> AllocateDecodeBytes(std::size_t size) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]());
}

FrameDecodeLoop::FrameDecodeLoop(CameraFrameExchange& frames, FrameLoopRules rules, std::function<void()> beep,
                                 DecodeTiming timing)
    : frames_(frames), rules_(rules), runner_(rules.outlived, timing, std::move(beep)) {}

bool FrameDecodeLoop::StartDecodeThread(int width, int height) {
  // Decoders compute buffer sizes from these values, and a negative one would turn into a huge
  // size.
  if (width <= 0 || height <= 0) return false;
  return runner_.Start([this, width, height](DecodeRun& run) { DecodeThread(run, width, height); });
}

bool FrameDecodeLoop::StopDecodeThread() { return runner_.Stop(); }

void FrameDecodeLoop::DecodeThread(DecodeRun& run, int width, int height) {
  const std::unique_ptr<FrameDecoder> decoder = MakeDecoder(width, height);
  if (decoder == nullptr) return;
  while (run.WaitForNextPoll()) DecodeOneFrame(run, *decoder);
}

void FrameDecodeLoop::DecodeOneFrame(const DecodeRun& run, FrameDecoder& decoder) {
  if (scanEnabled_.load() != 1) return;
  if (rules_.closeScanBeforeCopy) scanEnabled_ = 0;
  const std::uint64_t number = frames_.CopyLatest(decoder.frame());
  // Returning here is possible because the flag is still 1. Under the other rule it is already 0,
  // so the code must run on to the line that opens the scan again.
  if (number == 0 && !rules_.closeScanBeforeCopy) return;  // no frame has arrived yet
  scanEnabled_ = 0;
  if (number != 0) DecodeFrame(run, decoder, number);
  scanEnabled_ = 1;
}

void FrameDecodeLoop::DecodeFrame(const DecodeRun& run, FrameDecoder& decoder, std::uint64_t number) {
  const std::optional<bool> dispatch = decoder.Decode();
  if (!dispatch) return;
  ++framesDecoded_;
  // A stop may arrive during a long decode; its result is then counted but not dispatched.
  if (*dispatch && run.running()) {
    decoder.Dispatch();
    ++dispatchCount_;
    if (rules_.pauseAfterDispatch) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Set after the dispatch, so whoever sees this number knows that the frame's action has
  // returned.
  lastFrameNumber_ = number;
}

}  // namespace reader
