#pragma once
// The decode thread: every 75 milliseconds it takes the newest preview frame, runs the engine on
// it, and dispatches the result on the first decoded frame after a frame without a symbol and on
// every third consecutive decoded frame after that (counts 1, 4, 7, ...).

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "camera/host/camera_frame_exchange.h"
#include "reader/shell/decode_thread_control.h"
#include "reader/shell/decode_thread_runner.h"
#include "reader_engine/engine_result.h"

namespace reader {

// What the decode thread does with a decoded symbol: the engine hands its result to Classify,
// which fills the thread's result record (RecordSize bytes, allocated when the thread starts);
// Dispatch then acts on the record. Both run on the decode thread.
class DecodeResultHandler {
 public:
  virtual ~DecodeResultHandler() = default;
  virtual std::size_t RecordSize() const = 0;
  virtual void Classify(std::span<std::uint8_t> record, reader_engine::EngineResult& result,
                        std::int32_t symbologyHint) = 0;
  virtual void Dispatch(std::span<std::uint8_t> record) = 0;
};

// Counts one engine result into `successCount`; true when this frame is to be dispatched.
bool CountDecodedFrame(std::int32_t engineResult, std::int32_t& successCount);

class DecodeLoop : public DecodeThreadControl {
 public:
  // `beep` sounds when a decode thread does not end within the stop wait.
  DecodeLoop(CameraFrameExchange& frames, DecodeResultHandler& handler, std::function<void()> beep = {},
             DecodeTiming timing = {});
  DecodeLoop(const DecodeLoop&) = delete;
  DecodeLoop& operator=(const DecodeLoop&) = delete;
  ~DecodeLoop() override = default;

  // 1 = started; 0 = refused (a thread is running, or it cannot be created).
  int StartDecodeThread(int width, int height) override;
  // Ends the thread, waiting at most the stop wait; always 1. A thread that does not end in
  // time is left to finish on its own buffers and never shares them with the next one.
  int StopDecodeThread() override;

  std::atomic<std::uint8_t>& ScanEnabled() override { return scanEnabled_; }
  bool DecodeRunning() const override { return runner_.DecodeRunning(); }
  std::int32_t SuccessCount() const { return successCount_.load(); }
  std::int32_t LastEngineResult() const { return lastEngineResult_.load(); }
  // Frames handed to the engine since the loop was made, and the number of the last one whose
  // decoding (and dispatch) has finished.
  std::uint64_t FramesDecoded() const override { return framesDecoded_.load(); }
  std::uint64_t LastFrameNumber() const override { return lastFrameNumber_.load(); }
  std::uint64_t DispatchCount() const override { return dispatchCount_.load(); }

 private:
  struct DecodeBuffers;
  void DecodeThread(DecodeRun& run, int width, int height);
  void DecodeOneFrame(const DecodeRun& run, DecodeBuffers& buffers);

  CameraFrameExchange& frames_;
  DecodeResultHandler& handler_;
  std::atomic<std::uint8_t> scanEnabled_{1};
  std::atomic<std::int32_t> successCount_{0};
  std::atomic<std::int32_t> lastEngineResult_{0};
  std::atomic<std::uint64_t> framesDecoded_{0};
  std::atomic<std::uint64_t> lastFrameNumber_{0};
  std::atomic<std::uint64_t> dispatchCount_{0};
  // Last, so that its threads have ended before anything they use goes.
  DecodeThreadRunner runner_;
};

}  // namespace reader
