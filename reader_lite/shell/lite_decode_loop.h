#pragma once
// The earlier reader's decode thread: every 75 milliseconds it takes the newest preview frame,
// turns it into grey itself, runs the earlier engine on it and dispatches every decoded frame at
// once (there is no count of consecutive successes).

#include <atomic>
#include <cstdint>
#include <functional>

#include "camera/host/camera_frame_exchange.h"
#include "reader/shell/decode_thread_control.h"
#include "reader/shell/decode_thread_runner.h"
#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

class LiteDecodeLoop : public reader::DecodeThreadControl {
 public:
  using Dispatch = std::function<void(LiteEngineResult& result)>;

  // `beep` sounds when a decode thread does not end within the stop wait.
  LiteDecodeLoop(reader::CameraFrameExchange& frames, Dispatch dispatch, std::function<void()> beep = {},
                 reader::DecodeTiming timing = {});
  LiteDecodeLoop(const LiteDecodeLoop&) = delete;
  LiteDecodeLoop& operator=(const LiteDecodeLoop&) = delete;
  ~LiteDecodeLoop() override = default;

  // 1 = started; 0 = refused (a thread is running, the last one has not ended yet, or it cannot
  // be created).
  int StartDecodeThread(int width, int height) override;
  // Ends the thread, waiting at most the stop wait; always 1.
  int StopDecodeThread() override;

  std::atomic<std::uint8_t>& ScanEnabled() override { return scanEnabled_; }
  bool DecodeRunning() const override { return runner_.DecodeRunning(); }
  std::uint64_t FramesDecoded() const override { return framesDecoded_.load(); }
  std::uint64_t LastFrameNumber() const override { return lastFrameNumber_.load(); }
  std::uint64_t DispatchCount() const override { return dispatchCount_.load(); }

 private:
  struct DecodeBuffers;
  void LiteDecodeThread(reader::DecodeRun& run, int width, int height);
  void DecodeOneFrame(const reader::DecodeRun& run, DecodeBuffers& buffers);

  reader::CameraFrameExchange& frames_;
  Dispatch dispatch_;
  // The engine's context lives as long as the program's loop; only one thread uses it at a time.
  LiteEngineContext engine_;
  std::atomic<std::uint8_t> scanEnabled_{1};
  std::atomic<std::uint64_t> framesDecoded_{0};
  std::atomic<std::uint64_t> lastFrameNumber_{0};
  std::atomic<std::uint64_t> dispatchCount_{0};
  // Last, so that its threads have ended before anything they use goes. A thread that outlived
  // the stop wait still holds the engine's context, so the next start waits for its end.
  reader::DecodeThreadRunner runner_;
};

}  // namespace reader_lite
