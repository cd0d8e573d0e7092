#pragma once
// The earlier reader's decode thread: every 75 milliseconds it takes the newest preview frame,
// turns it into grey itself, runs the earlier engine on it and dispatches every decoded frame at
// once (there is no count of consecutive successes).

#include <atomic>
#include <cstdint>
#include <functional>

#include "camera/host/camera_frame_exchange.h"
#include "reader/shell/frame_decode_loop.h"
#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

class LiteDecodeLoop final : public reader::FrameDecodeLoop {
 public:
  using Dispatch = std::function<void(LiteEngineResult& result)>;

  // `beep` sounds when a decode thread does not end within the stop wait. A thread that outlived
  // it still holds the engine's context, so the next start is refused until it has ended.
  LiteDecodeLoop(reader::CameraFrameExchange& frames, Dispatch dispatch, std::function<void()> beep = {},
                 reader::DecodeTiming timing = {});
  ~LiteDecodeLoop() override { EndThreads(); }

 private:
  class Decoder;
  std::unique_ptr<reader::FrameDecoder> MakeDecoder(int width, int height) override;

  Dispatch dispatch_;
  // The engine's context lives as long as the program's loop; only one thread uses it at a time.
  LiteEngineContext engine_;
};

}  // namespace reader_lite
