// Starting and stopping a decode thread: one run at a time, a stop that cuts the poll short and
// waits at most the stop wait, and what each policy makes of a run that outlives that wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "reader/shell/decode_thread_runner.h"

namespace reader {
namespace {

using std::chrono::milliseconds;

template <typename Condition>
bool WaitFor(Condition condition) {
  for (int i = 0; i < 5000 && !condition(); ++i) std::this_thread::sleep_for(milliseconds(1));
  return condition();
}

// A procedure that polls until it is stopped; `started` tells that it runs.
DecodeThreadRunner::ThreadProcedure PollUntilStopped(std::atomic<bool>& started) {
  return [&started](DecodeRun& run) {
    started = true;
    while (run.WaitForNextPoll()) {
    }
  };
}

// A procedure that ignores the stop until it is released, as one stuck in a dispatch does.
class HeldProcedure {
 public:
  DecodeThreadRunner::ThreadProcedure procedure() {
    return [this](DecodeRun&) {
      std::unique_lock lock(mutex_);
      entered_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    };
  }
  bool WaitUntilEntered() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return entered_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool released_ = false;
};

TEST(DecodeThreadRunner, RefusesASecondStartAndStopsTheRunWithoutABeep) {
  int beeps = 0;
  DecodeThreadRunner runner(OutlivedRunPolicy::kLeaveToFinish, {milliseconds(1), milliseconds(5000)}, [&] { ++beeps; });
  std::atomic<int> polls{0};
  std::atomic<bool> ended{false};
  ASSERT_EQ(runner.Start([&](DecodeRun& run) {
    while (run.WaitForNextPoll()) ++polls;
    ended = !run.running();
  }),
            1);
  EXPECT_TRUE(runner.DecodeRunning());
  EXPECT_EQ(runner.Start([](DecodeRun&) { ADD_FAILURE() << "a second run started"; }), 0);
  EXPECT_TRUE(WaitFor([&] { return polls.load() >= 3; }));
  EXPECT_EQ(runner.Stop(), 1);
  EXPECT_FALSE(runner.DecodeRunning());
  EXPECT_TRUE(ended.load()) << "the stop returned before the run had ended";
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(runner.Stop(), 1);  // nothing left to stop
}

TEST(DecodeThreadRunner, AStopCutsALongPollShort) {
  DecodeThreadRunner runner(OutlivedRunPolicy::kLeaveToFinish, {milliseconds(60000), milliseconds(30000)});
  std::atomic<bool> waiting{false};
  ASSERT_EQ(runner.Start(PollUntilStopped(waiting)), 1);
  ASSERT_TRUE(WaitFor([&] { return waiting.load(); }));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(runner.Stop(), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST(DecodeThreadRunner, ARunLeftToFinishBeepsOnceAndDoesNotHoldUpTheNextStart) {
  int beeps = 0;
  HeldProcedure held;
  DecodeThreadRunner runner(OutlivedRunPolicy::kLeaveToFinish, {milliseconds(1), milliseconds(20)}, [&] { ++beeps; });
  ASSERT_EQ(runner.Start(held.procedure()), 1);
  ASSERT_TRUE(held.WaitUntilEntered());
  EXPECT_EQ(runner.Stop(), 1);
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(runner.DecodeRunning());
  EXPECT_EQ(runner.Stop(), 1);  // the outlived run is no longer waited for
  EXPECT_EQ(beeps, 1);
  std::atomic<bool> newRunStarted{false};
  EXPECT_EQ(runner.Start(PollUntilStopped(newRunStarted)), 1);
  EXPECT_TRUE(WaitFor([&] { return newRunStarted.load(); }));
  EXPECT_EQ(runner.Stop(), 1);
  held.Release();  // the runner's end joins the outlived thread
}

TEST(DecodeThreadRunner, ARunThatMustFinishFirstRefusesStartsUntilItHasEnded) {
  int beeps = 0;
  HeldProcedure held;
  DecodeThreadRunner runner(OutlivedRunPolicy::kRefuseStartUntilFinished, {milliseconds(1), milliseconds(20)},
                            [&] { ++beeps; });
  ASSERT_EQ(runner.Start(held.procedure()), 1);
  ASSERT_TRUE(held.WaitUntilEntered());
  EXPECT_EQ(runner.Stop(), 1);
  EXPECT_EQ(beeps, 1);
  std::atomic<int> runs{0};
  const auto countedRun = [&](DecodeRun&) { ++runs; };
  EXPECT_EQ(runner.Start(countedRun), 0);
  EXPECT_FALSE(runner.DecodeRunning());
  held.Release();
  int started = 0;
  EXPECT_TRUE(WaitFor([&] { return started == 1 || (started = runner.Start(countedRun)) == 1; }));
  EXPECT_TRUE(WaitFor([&] { return runs.load() == 1; }));
  EXPECT_EQ(runner.Stop(), 1);
  EXPECT_EQ(beeps, 1);
}

}  // namespace
}  // namespace reader
