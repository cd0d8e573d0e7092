#pragma once
// Delivers a numbered sequence of frames to the reader's callback on a thread of its own, one
// every `interval`, and then reports the end of the source. Used for image sequences, where no
// GStreamer clock paces the frames, and by the replay library. Frames are made as they are due;
// stopping interrupts the wait for one, and a provider that is given the stop token its work.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "camera/camera_abi.h"

namespace camera {

class FramePlayer {
 public:
  // Frame `index` of the sequence, asked for in order; nothing skips it (an unreadable image).
  using FrameProvider =
      std::function<std::optional<std::vector<std::uint8_t>>(std::size_t index, const std::stop_token& stop)>;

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
  void Run(const std::stop_token& stop, std::size_t count, const FrameProvider& provider,
           std::chrono::milliseconds interval, CameraFrameCallback callback);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::atomic<bool> ended_{false};
  std::atomic<std::uint32_t> delivered_{0};
  std::jthread thread_;  // last: it is stopped and joined before the members it uses go
};

}  // namespace camera
