#include "camera/host/camera_frame_exchange.h"

#include <algorithm>

namespace reader {

void CameraFrameExchange::Publish(std::span<const std::uint8_t> preview) {
  std::lock_guard lock(mutex_);
  frame_.assign(preview.begin(), preview.end());
  ++number_;
}

std::uint64_t CameraFrameExchange::CopyLatest(std::span<std::uint8_t> out) {
  std::lock_guard lock(mutex_);
  if (number_ == 0 || frame_.size() != out.size()) return 0;
  std::copy(frame_.begin(), frame_.end(), out.begin());
  return number_;
}

std::uint64_t CameraFrameExchange::latest() const {
  std::lock_guard lock(mutex_);
  return number_;
}

void CameraFrameExchange::Clear() {
  std::lock_guard lock(mutex_);
  frame_.clear();
}

}  // namespace reader
