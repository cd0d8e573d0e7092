#pragma once
// The decode thread: every 75 milliseconds it takes the newest preview frame, runs the engine on
// it, and dispatches the result on the first decoded frame after a frame without a symbol and on
// every third consecutive decoded frame after that (counts 1, 4, 7, ...). A frame whose content
// differs from the previous frame's starts the count again, so a new symbol is acted on at once.
// Where the preview gives no symbol and the camera library gives its frames at their own size, the
// newest of those is searched too (full_size_attempt.h), and a symbol found there counts as decoded.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "camera/host/camera_frame_exchange.h"
#include "camera/host/full_frame_feed.h"
#include "reader/shell/decoded_content.h"
#include "reader/shell/frame_decode_loop.h"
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
  // False: a symbol held in view is dispatched once, on its first frame, not again every third.
  virtual bool RepeatsHeldSymbol() const { return true; }
};

// Counts one engine result into `successCount`; true when this frame is to be dispatched.
// `contentChanged`: the frame's content differs from the previous decoded frame's.
bool CountDecodedFrame(std::int32_t engineResult, bool contentChanged, std::int32_t& successCount);

class DecodeLoop final : public FrameDecodeLoop {
 public:
  // `beep` sounds when a decode thread does not end within the stop wait.
  // `fullFrames`, when given, outlives the loop.
  DecodeLoop(CameraFrameExchange& frames, DecodeResultHandler& handler, std::function<void()> beep = {},
             DecodeTiming timing = {}, const FullFrameFeed* fullFrames = nullptr);
  ~DecodeLoop() override { EndThreads(); }

  std::int32_t SuccessCount() const { return successCount_.load(); }
  std::int32_t LastEngineResult() const { return lastEngineResult_.load(); }
  // Frames the preview missed that went to the full-size search, and those it read.
  std::uint64_t FullSizeAttempts() const { return fullSizeAttempts_.load(); }
  std::uint64_t FullSizeReads() const { return fullSizeReads_.load(); }

 private:
  class Decoder;
  std::unique_ptr<FrameDecoder> MakeDecoder(int width, int height) override;

  DecodeResultHandler& handler_;
  const FullFrameFeed* fullFrames_;
  std::atomic<std::uint64_t> fullSizeAttempts_{0};
  std::atomic<std::uint64_t> fullSizeReads_{0};
  std::atomic<std::int32_t> successCount_{0};
  std::atomic<std::int32_t> lastEngineResult_{0};
};

}  // namespace reader
