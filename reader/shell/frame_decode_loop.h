#pragma once
// The decode-one-frame loop both reader builds run: every poll of the decode thread, while
// scanning is enabled, the newest preview frame is copied out of the exchange and handed to the
// build's decoder, which decodes it and says whether to dispatch; the figures the window and the
// headless run read are kept here. What the builds do differently is a rule of the loop or their
// decoder's.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "camera/host/camera_frame_exchange.h"
#include "reader/shell/decode_thread_control.h"
#include "reader/shell/decode_thread_runner.h"

namespace reader {

struct FrameLoopRules {
  OutlivedRunPolicy outlived = OutlivedRunPolicy::kLeaveToFinish;
  // The scan is closed before the frame is copied (the earlier build), not once a frame is there.
  bool closeScanBeforeCopy = false;
  // A millisecond's pause after each dispatch (the reader's).
  bool pauseAfterDispatch = false;
};

// One run's decoding, with buffers of its own, made on the decode thread when it starts.
class FrameDecoder {
 public:
  virtual ~FrameDecoder() = default;
  // Where the newest frame is copied: width x height pixels of three bytes.
  virtual std::span<std::uint8_t> frame() = 0;
  // Decodes the copied frame: nothing when it could not be handed to the engine (it then does
  // not count as decoded), else whether it is to be dispatched.
  virtual std::optional<bool> Decode() = 0;
  virtual void Dispatch() = 0;
};

class FrameDecodeLoop : public DecodeThreadControl {
 public:
  FrameDecodeLoop(const FrameDecodeLoop&) = delete;
  FrameDecodeLoop& operator=(const FrameDecodeLoop&) = delete;
  ~FrameDecodeLoop() override = default;

  // True when started; false when refused (a thread is running, the rules refuse while one that
  // outlived its stop wait goes on, or it cannot be created).
  bool StartDecodeThread(int width, int height) final;
  // Ends the thread, waiting at most the stop wait; always true. A thread that does not end in
  // time is left to finish on its own decoder and never shares it with the next one.
  bool StopDecodeThread() final;

  std::atomic<std::uint8_t>& ScanEnabled() final { return scanEnabled_; }
  bool DecodeRunning() const final { return runner_.DecodeRunning(); }
  std::uint64_t FramesDecoded() const final { return framesDecoded_.load(); }
  std::uint64_t LastFrameNumber() const final { return lastFrameNumber_.load(); }
  std::uint64_t DispatchCount() const final { return dispatchCount_.load(); }

 protected:
  // `beep` sounds when a decode thread does not end within the stop wait.
  FrameDecodeLoop(CameraFrameExchange& frames, FrameLoopRules rules, std::function<void()> beep, DecodeTiming timing);

  // A decoder for frames of this size; nothing when memory is short, and the thread then ends
  // at once.
  virtual std::unique_ptr<FrameDecoder> MakeDecoder(int width, int height) = 0;
  // Ends the thread and joins every one that outlived its stop wait. A build calls it first in
  // its destructor, so that no thread outlives what its decoders use.
  void EndThreads() { runner_.StopAndJoinAll(); }

 private:
  void DecodeThread(DecodeRun& run, int width, int height);
  void DecodeOneFrame(const DecodeRun& run, FrameDecoder& decoder);
  void DecodeFrame(const DecodeRun& run, FrameDecoder& decoder, std::uint64_t number);

  CameraFrameExchange& frames_;
  FrameLoopRules rules_;
  std::atomic<std::uint8_t> scanEnabled_{1};
  std::atomic<std::uint64_t> framesDecoded_{0};
  std::atomic<std::uint64_t> lastFrameNumber_{0};
  std::atomic<std::uint64_t> dispatchCount_{0};
  DecodeThreadRunner runner_;
};

// `size` zeroed bytes for a decoder's buffers, or nothing when memory is short.
std::unique_ptr<std::uint8_t[]> AllocateDecodeBytes(std::size_t size);

}  // namespace reader
