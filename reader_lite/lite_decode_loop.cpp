/*
 * Runs the decoder on a thread of its own, which polls for the latest camera frame, converts it to
 * grey, decodes it and dispatches a positive result. Starting and stopping work on a shared Run
 * object whose mutex and condition carry the stop request and the end of the thread. A stop waits
 * only for a limited time, so a thread may outlive it; a new one starts only after the old one has
 * finished, since both would use the same engine context.
 */
#include "reader_lite/lite_decode_loop.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "reader_lite/grey_from_pixels.h"
#include "reader_lite/lite_engine.h"

namespace reader_lite {

constexpr int kPreviewBitsPerPixel = 24;

// Owned by the loop and by the thread's lambda together. `finished` is guarded by the mutex, while
// `running` is atomic because decoding reads it without the lock.
struct LiteDecodeLoop::Run {
  int width = 0;
  int height = 0;
  std::atomic<bool> running{true};
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
  std::thread thread;
  std::vector<std::uint8_t> frame;
  std::vector<std::uint8_t> grey;
};

LiteDecodeLoop::LiteDecodeLoop(reader::CameraFrameExchange& frames, Dispatch dispatch, reader::DecodeTiming timing)
    : frames_(frames), dispatch_(std::move(dispatch)), timing_(timing) {}

LiteDecodeLoop::~LiteDecodeLoop() {
  StopDecodeThread();
  // Joins without a time limit, because the thread still uses this object's members.
  if (run_ != nullptr && run_->thread.joinable()) run_->thread.join();
}

int LiteDecodeLoop::StartDecodeThread(int width, int height) {
  if (decodeRunning_.load() == 1 || width <= 0 || height <= 0) return 0;
  if (run_ != nullptr) {
    // A thread that outlived the last stop wait still holds the engine's context.
    std::unique_lock lock(run_->mutex);
    if (!run_->finished) return 0;
    lock.unlock();
    run_->thread.join();
    run_.reset();
  }
  decodeRunning_ = 1;
  auto run = std::make_shared<Run>();
  run->width = width;
  run->height = height;
  try {
    run->thread = std::thread([this, run] { LiteDecodeThread(run); });
  } catch (const std::system_error&) {
    decodeRunning_ = 0;
    return 0;
  }
  run_ = std::move(run);
  return 1;
}

int LiteDecodeLoop::StopDecodeThread() {
  decodeRunning_ = 0;
  if (run_ == nullptr) return 1;
  run_->running = false;
  std::unique_lock lock(run_->mutex);
  // Locking between clearing `running` and notifying ensures that the thread is not between its
  // check and its wait, so the wake-up cannot be lost.
  run_->changed.notify_all();
  const bool ended = run_->changed.wait_for(lock, timing_.stopWait, [this] { return run_->finished; });
  lock.unlock();
  if (ended) {
    run_->thread.join();
    run_.reset();
  }
  return 1;
}

void LiteDecodeLoop::LiteDecodeThread(const std::shared_ptr<Run>& run) {
  const std::size_t pixels = static_cast<std::size_t>(run->width) * static_cast<std::size_t>(run->height);
  bool allocated = true;
  try {
    run->grey.resize(pixels);
    run->frame.resize(pixels * 3);
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  if (allocated) {
    std::unique_lock lock(run->mutex);
    while (run->running) {
      run->changed.wait_for(lock, timing_.poll, [&run] { return !run->running; });
      if (!run->running) break;
      // Decoding runs unlocked; otherwise a stop would block on the mutex past its time limit.
      lock.unlock();
      DecodeOneFrame(*run);
      lock.lock();
    }
  }
  run->grey = {};
  std::lock_guard lock(run->mutex);
  // Reached after a failed allocation too, so a stop or restart still sees the thread end.
  run->finished = true;
  run->changed.notify_all();
}

void LiteDecodeLoop::DecodeOneFrame(Run& run) {
  if (scanEnabled_.load() != 1) return;
  scanEnabled_ = 0;
  const std::uint64_t number = frames_.CopyLatest(run.frame);
  if (number != 0 && GreyFromPixels(run.grey, run.frame, run.width, run.height, kPreviewBitsPerPixel) == 1) {
    const std::int32_t result = LiteDecodeFrame(engine_, run.grey, run.width, run.height, kLiteReaderMode);
    ++framesDecoded_;
    // A stop may have arrived during decoding; its result is then not dispatched.
    if (result > 0 && run.running) {
      dispatch_(engine_.buffers->result);
      ++dispatchCount_;
    }
    lastFrameNumber_ = number;
  }
  scanEnabled_ = 1;
}

}  // namespace reader_lite
