#pragma once
// Hands the newest preview frame from the camera's thread to the decode thread. The camera
// thread publishes each finished preview into a second buffer; the decode thread copies that
// buffer out before it decodes, so the engine always sees one whole frame however fast frames
// arrive. The lock is held only for the copies.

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
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> frame_;
  std::uint64_t number_ = 0;
};

}  // namespace reader
