#pragma once
// Hands the newest preview frame from the camera's thread to the decode thread. The camera
// thread publishes each finished preview into a second buffer; the decode thread copies that
// buffer out before it decodes, so the engine always sees one whole frame however fast frames
// arrive. The lock is held only for the copies. A source played as fast as it is taken waits in
// Publish until the frame before was copied out, so that none is passed over.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace reader {

class CameraFrameExchange {
 public:
  void Publish(std::span<const std::uint8_t> preview);
  // Copies the newest frame into `out` (which must be as large) and returns its number, 0 when
  // no frame of that size has arrived yet.
  std::uint64_t CopyLatest(std::span<std::uint8_t> out);
  std::uint64_t latest() const;
  // Also lets a waiting Publish go on.
  void Clear();
  // Whether Publish waits (at most kCopyWait, so a stopped decode thread holds no source up).
  void WaitForEachCopy(bool wait);

  static constexpr std::chrono::milliseconds kCopyWait{1000};

 private:
  mutable std::mutex mutex_;
  std::condition_variable copied_;
  bool waitForCopy_ = false;
  std::uint64_t copiedNumber_ = 0;
  std::vector<std::uint8_t> frame_;
  std::uint64_t number_ = 0;
};

}  // namespace reader
