#pragma once
// The newest full-size grey frame of a camera library, written on its frame thread and copied
// out by the reader's decode thread; the lock is held only for the copies. The buffer grows to
// the largest frame once and is then reused.

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "camera/camera_abi.h"

namespace camera {

// Frames above this many pixels are not kept (a 4K video file): the reader's search is sized for
// webcam modes.
inline constexpr std::int64_t kMaxFullFramePixels = 1920 * 1080;

class FullFrameStore {
 public:
  // `grey` holds `height` rows of `stride` bytes, each beginning with `width` grey pixels.
  void Publish(std::span<const std::uint8_t> grey, std::size_t stride, int width, int height);
  // A frame player readies its next frame ahead of time; the staged grey is published when the
  // player delivers the small frame (see StagedDelivery), so both show the same picture.
  void Stage(std::span<const std::uint8_t> grey, int width, int height);
  void PublishStaged();
  // As Camera_CopyFullFrame.
  std::uint64_t Copy(std::uint8_t* grey, std::uint64_t capacity, std::int32_t* width, std::int32_t* height);
  // No frame until the next Publish (a new capture).
  void Clear();

 private:
  std::mutex mutex_;
  std::vector<std::uint8_t> grey_;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t number_ = 0;
  std::vector<std::uint8_t> staged_;  // the player's thread only
  int stagedWidth_ = 0;
  int stagedHeight_ = 0;
};

// The library's store; each camera library defines it.
FullFrameStore& LibraryFullFrames();

// A callback for a frame player that publishes the staged grey of `store` and then hands the
// frame to `reader` (one capture at a time in a library, as the libraries run them).
CameraFrameCallback StagedDelivery(FullFrameStore& store, CameraFrameCallback reader);

}  // namespace camera
