/*
 * Runs one worker thread that fetches a frame, waits until it is due or Stop is called, and hands
 * it to the callback; Start first stops any earlier run, so the counters are reset with no worker
 * alive.
 */
#include "camera/frame_player.h"

namespace camera {

void FramePlayer::Start(std::size_t count, FrameProvider provider, std::chrono::milliseconds interval,
                        CameraFrameCallback callback) {
  Stop();
  stopping_ = false;
  ended_ = false;
  delivered_ = 0;
  thread_ = std::thread(&FramePlayer::Run, this, count, std::move(provider), interval, callback);
}

void FramePlayer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FramePlayer::Run(std::size_t count, FrameProvider provider, std::chrono::milliseconds interval,
                      CameraFrameCallback callback) {
  auto due = std::chrono::steady_clock::now();
  for (std::size_t index = 0; index < count; ++index) {
    // Fetching before the wait lets decoding time count towards the interval, and a skipped frame
    // uses up no slot.
    std::optional<std::vector<std::uint8_t>> frame = provider(index);
    if (!frame) continue;
    {
      std::unique_lock lock(mutex_);
      // A stop leaves ended_ false; the lock is released before the callback, so Stop can set its
      // flag meanwhile.
      if (wake_.wait_until(lock, due, [this] { return stopping_; })) return;
    }
    std::uint32_t word = 0;
    callback(frame->data(), static_cast<std::uint32_t>(frame->size()), &word);
    ++delivered_;
    // Counting from the last due time, not from now, keeps one late frame from shifting the
    // schedule.
    due += interval;
  }
  ended_ = true;
}

}  // namespace camera
