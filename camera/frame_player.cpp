/*
 * Plays frames on one thread that makes each frame, waits until it is due and hands it to the
 * callback. The ended and delivered values are atomic, so other threads can read them during play.
 */
#include "camera/frame_player.h"

namespace camera {

void FramePlayer::Start(std::size_t count, FrameProvider provider, std::chrono::milliseconds interval,
                        CameraFrameCallback callback) {
  Stop();
  // Reset only after Stop has joined the old thread, which could otherwise still write both.
  ended_ = false;
  delivered_ = 0;
  thread_ = std::jthread([this, count, provider = std::move(provider), interval, callback](std::stop_token stop) {
    Run(stop, count, provider, interval, callback);
  });
}

void FramePlayer::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

void FramePlayer::Run(const std::stop_token& stop, std::size_t count, const FrameProvider& provider,
                      std::chrono::milliseconds interval, CameraFrameCallback callback) {
  auto due = std::chrono::steady_clock::now();
  for (std::size_t index = 0; index < count && !stop.stop_requested(); ++index) {
    std::optional<std::vector<std::uint8_t>> frame = provider(index, stop);
    // A skipped frame uses up no interval and is not counted.
    if (!frame) continue;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_until(lock, stop, due, [] { return false; });
    }
    if (stop.stop_requested()) return;
    std::uint32_t word = 0;
    callback(frame->data(), static_cast<std::uint32_t>(frame->size()), &word);
    ++delivered_;
    // Counted from the previous due time, so delays do not add up: at 200 ms, a frame delivered at
    // 250 still leaves the next due at 400.
    due += interval;
  }
  if (!stop.stop_requested()) ended_ = true;
}

}  // namespace camera
