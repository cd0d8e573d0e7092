#pragma once
// Starting and stopping a decode thread: one run at a time, a stop that waits for the run to end
// at most the stop wait, and a policy for a run that outlives that wait.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace reader {

struct DecodeTiming {
  std::chrono::milliseconds poll{75};
  std::chrono::milliseconds stopWait{5000};
};

// One run of a decode thread as its procedure sees it. The thread keeps its run alive, so a
// thread that outlives the stop wait still finds its own flag.
class DecodeRun {
 public:
  explicit DecodeRun(std::chrono::milliseconds poll) : poll_(poll) {}

  bool running() const { return running_.load(); }
  // Sleeps one poll, cut short by a stop; true while the run goes on.
  bool WaitForNextPoll();

 private:
  friend class DecodeThreadRunner;
  void RequestStop();
  bool WaitUntilFinished(std::chrono::milliseconds wait);
  void MarkFinished();
  bool finished();

  std::chrono::milliseconds poll_;
  std::atomic<bool> running_{true};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool finished_ = false;
  std::thread thread_;
};

// What becomes of a run that did not end within the stop wait.
enum class OutlivedRunPolicy {
  // It finishes on its own buffers; the next start goes ahead with a new run.
  kLeaveToFinish,
  // It holds something the next run needs, so starts are refused until it has finished.
  kRefuseStartUntilFinished,
};

class DecodeThreadRunner {
 public:
  using ThreadProcedure = std::function<void(DecodeRun& run)>;

  // `beep` sounds when a run does not end within the stop wait.
  DecodeThreadRunner(OutlivedRunPolicy policy, DecodeTiming timing, std::function<void()> beep = {});
  DecodeThreadRunner(const DecodeThreadRunner&) = delete;
  DecodeThreadRunner& operator=(const DecodeThreadRunner&) = delete;
  // Stops the run and joins every thread, outlived ones included, so that none outlives what it
  // refers to.
  ~DecodeThreadRunner();

  // 1 = started `procedure` on a new thread; 0 = refused (a run is going, the policy refuses
  // while an outlived run goes on, or the thread cannot be created).
  int Start(ThreadProcedure procedure);
  // Ends the run, waiting at most the stop wait; always 1.
  int Stop();

  bool DecodeRunning() const { return decodeRunning_.load() != 0; }

 private:
  // Joins the outlived runs that have finished; true when none is left.
  bool JoinFinishedOutlivedRuns();

  OutlivedRunPolicy policy_;
  DecodeTiming timing_;
  std::function<void()> beep_;
  std::atomic<std::int32_t> decodeRunning_{0};
  std::shared_ptr<DecodeRun> run_;
  std::vector<std::shared_ptr<DecodeRun>> outlived_;
};

}  // namespace reader
