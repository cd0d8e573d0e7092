#pragma once
// Delivers a numbered sequence of frames to the reader's callback on a thread of its own, one
// every `interval`, and then reports the end of the source. Used for image sequences, where no
// GStreamer clock paces the frames, and by the replay library.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "camera/camera_abi.h"

namespace camera {

class FramePlayer {
 public:
  // Frame `index` of the sequence; nothing skips it (an unreadable image).
  using FrameProvider = std::function<std::optional<std::vector<std::uint8_t>>(std::size_t index)>;

  FramePlayer() = default;
  FramePlayer(const FramePlayer&) = delete;
  FramePlayer& operator=(const FramePlayer&) = delete;
  ~FramePlayer() { Stop(); }

  void Start(std::size_t count, FrameProvider provider, std::chrono::milliseconds interval,
             CameraFrameCallback callback);
  // Returns once the thread has ended; no callback runs after it.
  void Stop();

  bool ended() const { return ended_.load(); }
  std::uint32_t delivered() const { return delivered_.load(); }

 private:
  void Run(std::size_t count, FrameProvider provider, std::chrono::milliseconds interval, CameraFrameCallback callback);

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<bool> ended_{false};
  std::atomic<std::uint32_t> delivered_{0};
};

}  // namespace camera
