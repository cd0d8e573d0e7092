/*
 * Keeps one frame under a mutex with two numbers, the last published and the last copied; Publish
 * can wait until they agree, which CopyLatest and Clear bring about.
 */
#include "camera/host/camera_frame_exchange.h"

#include <algorithm>

namespace reader {

void CameraFrameExchange::Publish(std::span<const std::uint8_t> preview) {
  std::unique_lock lock(mutex_);
  // The first frame passes at once, both numbers being 0; after a timeout the uncopied frame is
  // overwritten.
  if (waitForCopy_) copied_.wait_for(lock, kCopyWait, [this] { return !waitForCopy_ || copiedNumber_ == number_; });
  frame_.assign(preview.begin(), preview.end());
  ++number_;
}

std::uint64_t CameraFrameExchange::CopyLatest(std::span<std::uint8_t> out) {
  std::lock_guard lock(mutex_);
  if (number_ == 0 || frame_.size() != out.size()) return 0;
  std::copy(frame_.begin(), frame_.end(), out.begin());
  copiedNumber_ = number_;
  copied_.notify_all();
  return number_;
}

std::uint64_t CameraFrameExchange::latest() const {
  std::lock_guard lock(mutex_);
  return number_;
}

void CameraFrameExchange::Clear() {
  std::lock_guard lock(mutex_);
  frame_.clear();
  // Counts the dropped frame as copied, while number_ keeps rising across a Clear.
  copiedNumber_ = number_;
  copied_.notify_all();
}

void CameraFrameExchange::WaitForEachCopy(bool wait) {
  std::lock_guard lock(mutex_);
  waitForCopy_ = wait;
  copied_.notify_all();
}

}  // namespace reader
