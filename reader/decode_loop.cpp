/*
 * Runs a background thread that copies the latest camera frame, has the engine decode it, and
 * passes good results to the handler. Each start makes a new Run shared by the loop and its
 * thread; a stop clears the Run's flag and waits a limited time for the thread to report that it
 * finished. The engine calls back into the handler's Classify during decoding, which gets the same
 * record that Dispatch receives afterwards.
 */
#include "reader/decode_loop.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"

namespace reader {

// One run of the decode thread. The thread keeps its Run alive, so a thread that outlives the
// stop wait still finds its own flag; the buffers it decodes with are its own locals.
struct DecodeLoop::Run {
  int width = 0;
  int height = 0;
  std::atomic<bool> running{true};
  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by mutex and set as the thread's last act, so a stop that sees it can join almost at
  // once.
  bool finished = false;
  std::thread thread;
  std::vector<std::uint8_t> frame;
  std::span<std::uint8_t> workArea;
  std::span<std::uint8_t> record;
};

namespace {

// Lives on DecodeOneFrame's stack, so the engine's context pointer is good only during that one
// decode call.
struct HandlerCall {
  DecodeResultHandler* handler;
  std::span<std::uint8_t> record;
};

void ClassifyThroughHandler(void* context, reader_engine::EngineResult& result, std::int32_t hint) {
  auto* call = static_cast<HandlerCall*>(context);
  call->handler->Classify(call->record, result, hint);
}

std::unique_ptr<std::uint8_t[]> AllocateBytes(std::size_t size) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[size]);
}

}  // namespace

// Runs of successes are thinned out: the 1st, 4th and 7th return true, the 2nd and 3rd do not. A
// result below 1 resets the count, so the next success is dispatched at once.
bool CountDecodedFrame(std::int32_t engineResult, std::int32_t& successCount) {
  if (engineResult < 1) {
    successCount = 0;
    return false;
  }
  ++successCount;
  return successCount % 3 == 1;
}

DecodeLoop::DecodeLoop(CameraFrameExchange& frames, DecodeResultHandler& handler, std::function<void()> beep,
                       DecodeTiming timing)
    : frames_(frames), handler_(handler), beep_(std::move(beep)), timing_(timing) {}

DecodeLoop::~DecodeLoop() {
  StopDecodeThread();
  // Threads that outlasted their stop still use this object's handler and frames, so destruction
  // waits for them without a limit.
  for (std::thread& thread : abandoned_) {
    if (thread.joinable()) thread.join();
  }
}

int DecodeLoop::StartDecodeThread(int width, int height) {
  if (decodeRunning_.load() == 1 || width <= 0 || height <= 0) return 0;
  decodeRunning_ = 1;
  auto run = std::make_shared<Run>();
  run->width = width;
  run->height = height;
  try {
    run->thread = std::thread([this, run] { DecodeThread(run); });
  } catch (const std::system_error&) {
    decodeRunning_ = 0;
    return 0;
  }
  run_ = std::move(run);
  return 1;
}

int DecodeLoop::StopDecodeThread() {
  decodeRunning_ = 0;
  if (run_ == nullptr) return 1;
  // Taking the Run out of run_ makes a second stop return 1 without waiting.
  std::shared_ptr<Run> run = std::move(run_);
  run->running = false;
  std::unique_lock lock(run->mutex);
  run->changed.notify_all();
  const bool ended = run->changed.wait_for(lock, timing_.stopWait, [&run] { return run->finished; });
  lock.unlock();
  if (ended) {
    run->thread.join();
  } else {
    if (beep_) beep_();
    abandoned_.push_back(std::move(run->thread));
  }
  return 1;
}

void DecodeLoop::DecodeThread(const std::shared_ptr<Run>& run) {
  const std::size_t recordSize = handler_.RecordSize();
  const auto workSize = static_cast<std::size_t>(reader_engine::EngineWorkSize(run->width, run->height));
  std::unique_ptr<std::uint8_t[]> record = AllocateBytes(recordSize);
  std::unique_ptr<std::uint8_t[]> workArea = record != nullptr ? AllocateBytes(workSize) : nullptr;
  if (workArea != nullptr) {
    run->record = {record.get(), recordSize};
    run->workArea = {workArea.get(), workSize};
    // Three bytes per pixel, matching the 24 passed to the engine: 640 x 480 needs 921600 bytes.
    run->frame.resize(static_cast<std::size_t>(run->width) * static_cast<std::size_t>(run->height) * 3);
    std::unique_lock lock(run->mutex);
    while (run->running) {
      // Paces the decoding, yet a stop wakes it before the poll time is over.
      run->changed.wait_for(lock, timing_.poll, [&run] { return !run->running; });
      if (!run->running) break;
      // Unlocked while decoding, so that a stop can take the mutex and time its own wait.
      lock.unlock();
      DecodeOneFrame(*run);
      lock.lock();
    }
  }
  std::lock_guard lock(run->mutex);
  run->finished = true;
  run->changed.notify_all();
}

void DecodeLoop::DecodeOneFrame(Run& run) {
  if (scanEnabled_.load() != 1) return;
  const std::uint64_t number = frames_.CopyLatest(run.frame);
  if (number == 0) return;  // no frame has arrived yet
  scanEnabled_ = 0;
  HandlerCall call{&handler_, run.record};
  const reader_engine::ResultClassifier classifier{&ClassifyThroughHandler, &call};
  const std::int32_t result =
      reader_engine::EngineDecodeFrame(run.frame, run.workArea, run.width, run.height, 24, classifier);
  lastEngineResult_ = result;
  ++framesDecoded_;
  std::int32_t count = successCount_.load();
  const bool dispatch = CountDecodedFrame(result, count);
  successCount_ = count;
  // A stop that came during the decode suppresses the dispatch, though the counters above have
  // already moved.
  if (dispatch && run.running) {
    handler_.Dispatch(run.record);
    ++dispatchCount_;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  lastFrameNumber_ = number;
  scanEnabled_ = 1;
}

}  // namespace reader
