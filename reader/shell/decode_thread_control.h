#pragma once
// The decode thread as the shell drives it: started with the capture, stopped with it, and the
// figures the window and the headless run read. The reader's decode loop is one; the earlier
// build's loop is another.

#include <atomic>
#include <cstdint>

namespace reader {

class DecodeThreadControl {
 public:
  virtual ~DecodeThreadControl() = default;
  // 1 = started; 0 = refused.
  virtual int StartDecodeThread(int width, int height) = 0;
  // Ends the thread, waiting at most the stop wait; always 1.
  virtual int StopDecodeThread() = 0;
  virtual std::atomic<std::uint8_t>& ScanEnabled() = 0;
  virtual bool DecodeRunning() const = 0;
  // Frames handed to the engine, the number of the last one finished, and the dispatches.
  virtual std::uint64_t FramesDecoded() const = 0;
  virtual std::uint64_t LastFrameNumber() const = 0;
  virtual std::uint64_t DispatchCount() const = 0;
};

}  // namespace reader
