/*
 * Holds one grey frame for readers, replaced either directly by Publish or in two steps by Stage
 * and PublishStaged. The mutex covers the published frame, its size and its number; the staged
 * frame is filled without it, so staging and publishing it belong on one thread.
 */
#include "camera/full_frame_store.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace camera {
namespace {

bool Keepable(int width, int height) {
  return width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= kMaxFullFramePixels;
}

// The callback type has no context argument, so the store and the reader's callback are kept here
// for DeliverStaged to find.
std::atomic<CameraFrameCallback> readerCallback{nullptr};
std::atomic<FullFrameStore*> stagingStore{nullptr};

std::int32_t DeliverStaged(const std::uint8_t* frame, std::uint32_t length, std::uint32_t* word) {
  // Published before the reader is called, so a copy made from within its callback already gets
  // the matching picture.
  if (FullFrameStore* store = stagingStore.load()) store->PublishStaged();
  const CameraFrameCallback reader = readerCallback.load();
  return reader != nullptr ? reader(frame, length, word) : 0;
}

}  // namespace

void FullFrameStore::Publish(std::span<const std::uint8_t> grey, std::size_t stride, int width, int height) {
  if (!Keepable(width, height)) return;
  const auto rowBytes = static_cast<std::size_t>(width);
  // The last row needs no padding: stride 8, width 6 and height 3 take 8 * 2 + 6 = 22 bytes.
  if (stride < rowBytes || grey.size() < stride * static_cast<std::size_t>(height - 1) + rowBytes) return;
  std::lock_guard lock(mutex_);
  grey_.resize(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::copy_n(grey.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)), rowBytes,
                grey_.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
  }
  width_ = width;
  height_ = height;
  ++number_;
}

void FullFrameStore::Stage(std::span<const std::uint8_t> grey, int width, int height) {
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!Keepable(width, height) || grey.size() < size) return;
  staged_.assign(grey.begin(), grey.begin() + static_cast<std::ptrdiff_t>(size));
  stagedWidth_ = width;
  stagedHeight_ = height;
}

void FullFrameStore::PublishStaged() {
  // Zero marks nothing staged; Keepable refuses that width for a real frame.
  if (stagedWidth_ == 0) return;
  std::lock_guard lock(mutex_);
  // Swapping keeps the lock short and leaves the old buffer for the next Stage to reuse.
  grey_.swap(staged_);
  width_ = stagedWidth_;
  height_ = stagedHeight_;
  stagedWidth_ = 0;
  stagedHeight_ = 0;
  ++number_;
}

std::uint64_t FullFrameStore::Copy(std::uint8_t* grey, std::uint64_t capacity, std::int32_t* width,
                                   std::int32_t* height) {
  std::lock_guard lock(mutex_);
  if (number_ == 0) return 0;
  if (width != nullptr) *width = width_;
  if (height != nullptr) *height = height_;
  if (grey == nullptr || capacity < grey_.size()) return 0;
  std::memcpy(grey, grey_.data(), grey_.size());
  return number_;
}

void FullFrameStore::Clear() {
  std::lock_guard lock(mutex_);
  // Numbering starts again at 1 with the next frame. The staged size is reset too, so no player
  // may be staging during this call.
  number_ = 0;
  width_ = 0;
  height_ = 0;
  stagedWidth_ = 0;
  stagedHeight_ = 0;
}

CameraFrameCallback StagedDelivery(FullFrameStore& store, CameraFrameCallback reader) {
  stagingStore = &store;
  readerCallback = reader;
  return &DeliverStaged;
}

}  // namespace camera
