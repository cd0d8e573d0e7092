/*
 * Runs a procedure on a thread that can be told to stop and is waited for only so long. Start
 * shares a DecodeRun with the new thread; the procedure polls it, and Stop flags it and waits for
 * its finish mark. A run that misses the wait moves to a list and is joined by a later Start or by
 * the destructor. The runner's run pointer and list have no lock, so Start and Stop must not
 * overlap.
 */
#include "reader/shell/decode_thread_runner.h"

#include <system_error>
#include <utility>

namespace reader {

// The predicate sends a spurious wake-up back to sleep, and makes a stop requested before the wait
// return at once.
bool DecodeRun::WaitForNextPoll() {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, poll_, [this] { return !running_; });
  return running_;
}

void DecodeRun::RequestStop() {
  // The flag is atomic, yet it is set under the mutex: otherwise a stop could fall between the
  // waiter's test and its sleep, and the notification would be lost for a whole poll.
  std::lock_guard lock(mutex_);
  running_ = false;
  changed_.notify_all();
}

bool DecodeRun::WaitUntilFinished(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, wait, [this] { return finished_; });
}

void DecodeRun::MarkFinished() {
  std::lock_guard lock(mutex_);
  finished_ = true;
  changed_.notify_all();
}

bool DecodeRun::finished() {
  std::lock_guard lock(mutex_);
  return finished_;
}

DecodeThreadRunner::DecodeThreadRunner(OutlivedRunPolicy policy, DecodeTiming timing, std::function<void()> beep)
    : policy_(policy), timing_(timing), beep_(std::move(beep)) {}

DecodeThreadRunner::~DecodeThreadRunner() {
  Stop();
  // This join has no time limit, so destruction lasts as long as the slowest outlived run.
  for (const std::shared_ptr<DecodeRun>& run : outlived_) run->thread_.join();
}

int DecodeThreadRunner::Start(ThreadProcedure procedure) {
  // Only Stop clears this flag after a successful start; a procedure that returned by itself still
  // needs a Stop before the next Start.
  if (decodeRunning_.load() == 1) return 0;
  const bool noneOutlived = JoinFinishedOutlivedRuns();
  if (!noneOutlived && policy_ == OutlivedRunPolicy::kRefuseStartUntilFinished) return 0;
  decodeRunning_ = 1;
  auto run = std::make_shared<DecodeRun>(timing_.poll);
  try {
    run->thread_ = std::thread([run, procedure = std::move(procedure)] {
      procedure(*run);
      run->MarkFinished();
    });
  } catch (const std::system_error&) {
    decodeRunning_ = 0;
    return 0;
  }
  run_ = std::move(run);
  return 1;
}

int DecodeThreadRunner::Stop() {
  decodeRunning_ = 0;
  if (run_ == nullptr) return 1;
  std::shared_ptr<DecodeRun> run = std::move(run_);
  run->RequestStop();
  if (run->WaitUntilFinished(timing_.stopWait)) {
    run->thread_.join();
  } else {
    if (beep_) beep_();
    // The run must be kept with its thread, because destroying a joinable std::thread terminates
    // the program.
    outlived_.push_back(std::move(run));
  }
  return 1;
}

bool DecodeThreadRunner::JoinFinishedOutlivedRuns() {
  std::erase_if(outlived_, [](const std::shared_ptr<DecodeRun>& run) {
    if (!run->finished()) return false;
    run->thread_.join();
    return true;
  });
  return outlived_.empty();
}

}  // namespace reader
