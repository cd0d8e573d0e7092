// The decode thread's rhythm: a symbol held in view is dispatched at the first decoded frame and
// then at every third (1, 4, 7, ...); a frame without a symbol restarts the count. Frames come
// from the replay library through the whole shell.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "camera/host/camera_frame_exchange.h"
#include "shell_test_support.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/support/bmp24_file.h"

namespace reader::test {
namespace {

// A source played as fast as it is taken: the camera's thread publishes as fast as it can, and
// the decode side still copies out every frame, none passed over.
TEST(CameraFrameExchange, WaitingForEachCopyPassesNoFrameOver) {
  CameraFrameExchange exchange;
  exchange.WaitForEachCopy(true);
  constexpr std::uint64_t kFrames = 200;
  std::thread camera([&exchange] {
    const std::vector<std::uint8_t> preview(12, 7);
    for (std::uint64_t i = 0; i < kFrames; ++i) exchange.Publish(preview);
  });
  std::vector<std::uint8_t> copy(12);
  std::vector<std::uint64_t> seen;
  while (seen.empty() || seen.back() < kFrames) {
    const std::uint64_t number = exchange.CopyLatest(copy);
    if (number != 0 && (seen.empty() || seen.back() != number)) seen.push_back(number);
  }
  camera.join();
  EXPECT_EQ(seen.size(), kFrames);
  EXPECT_EQ(seen.front(), 1u);
}

TEST(CountDecodedFrame, DispatchesAtOneFourSevenAndRestartsAfterAMissOrANewContent) {
  struct Frame {
    std::int32_t result;
    bool changed;  // the content differs from the previous decoded frame's
    bool dispatched;
  };
  // clang-format off
  const Frame frames[] = {
      {1, true, true}, {1, false, false}, {1, false, false}, {1, false, true}, {1, false, false},
      {1, false, false}, {1, false, true}, {0, false, false}, {1, true, true}, {1, false, false},
      {-37, false, false}, {0, false, false}, {1, true, true},
      // Symbols that follow each other without a blank frame: each at its first frame.
      {1, true, true}, {1, true, true}, {1, false, false}, {1, true, true}, {1, false, false},
      {1, false, false}, {1, false, true},
  };
  // clang-format on
  std::int32_t count = 0;
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    EXPECT_EQ(CountDecodedFrame(frames[i].result, frames[i].changed, count), frames[i].dispatched) << "frame " << i;
  }
  EXPECT_EQ(count, 4);
}

// Keeps the success count at every dispatch, and can hold a dispatch until released.
class CountingHandler : public DecodeResultHandler {
 public:
  std::size_t RecordSize() const override { return 2852; }
  void Classify(std::span<std::uint8_t> record, reader_engine::EngineResult& result, std::int32_t) override {
    record[0] = static_cast<std::uint8_t>(result.text1[0]);
  }
  // Waiting on the condition releases the mutex, so the test can see inDispatch and clear hold
  // while the decode thread is stuck here. With hold false the wait returns immediately.
  void Dispatch(std::span<std::uint8_t> record) override {
    std::unique_lock lock(mutex);
    counts.push_back(loop->SuccessCount());
    firstBytes.push_back(static_cast<char>(record[0]));
    inDispatch = true;
    changed.notify_all();
    changed.wait(lock, [this] { return !hold; });
    inDispatch = false;
  }

  DecodeLoop* loop = nullptr;
  std::mutex mutex;
  std::condition_variable changed;
  bool hold = false;
  bool inDispatch = false;
  std::vector<std::int32_t> counts;
  std::vector<char> firstBytes;
};

class DecodeLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto symbol = test_frames::EncodeSymbol("HELD 1", 1, symbol::kLevelL);
    ASSERT_TRUE(symbol);
    const std::vector<std::uint8_t> frame = test_frames::RenderFrame(*symbol, {});
    // The picture has the shell's default frame size, and it lies beside run.txt, where the script
    // names it without a folder.
    ASSERT_TRUE(test_support::WriteBmp24((folder_.path() / "qr.bmp").string(), frame, 160, 120));
  }
  void TearDown() override {
    ::unsetenv("TAGSPRITE_CAMERA_SOURCE");
    ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
  }

  void UseScript(const std::string& script, int intervalMs) {
    std::ofstream(folder_.path() / "run.txt") << script;
    ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_.path() / "run.txt").string()).c_str(), 1);
    ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", std::to_string(intervalMs).c_str(), 1);
  }

  ScratchFolder folder_;
  RecordingView view_;
  CountingHandler handler_;
};

TEST_F(DecodeLoopTest, HeldSymbolIsDispatchedAtOneFourSevenAndAgainAtOnceAfterABlankFrame) {
  UseScript("qr.bmp 14\nblank 4\nqr.bmp 4\n", 40);
  ReaderShell shell(view_, handler_);
  handler_.loop = &shell.decodeLoop();
  ASSERT_TRUE(shell.Create(ReplayLibraryPath()));
  ASSERT_EQ(shell.Activate(), 0);
  std::uint32_t ended = 0;
  // The end of the source alone is not enough: the decode thread must also have reached the newest
  // frame, or Deactivate could cut off the last dispatches.
  ASSERT_TRUE(WaitFor([&] {
    return shell.CameraProperty(camera::kPropertyEndOfSource, ended) && ended == 1 &&
           shell.decodeLoop().LastFrameNumber() == shell.frames().latest();
  }));
  shell.Deactivate();

  std::lock_guard lock(handler_.mutex);
  ASSERT_FALSE(handler_.counts.empty());
  std::vector<std::vector<std::int32_t>> runs;
  for (std::int32_t count : handler_.counts) {
    // A count of 1 opens a new run, and within a run each count must be 3 above the one before.
    // Counts 1, 4, 7, 1 become {1, 4, 7} and {1}.
    if (count == 1) runs.emplace_back();
    ASSERT_FALSE(runs.empty()) << "the first dispatch came at count " << count;
    if (!runs.back().empty()) {
      EXPECT_EQ(count, runs.back().back() + 3);
    }
    runs.back().push_back(count);
  }
  EXPECT_EQ(runs.size(), 2u);  // the blank frames restarted the count once
  EXPECT_GE(runs[0].size(), 2u) << "the symbol was held for 560 ms, long enough for the fourth frame";
  EXPECT_EQ(handler_.firstBytes.front(), 'H');
}

TEST_F(DecodeLoopTest, NothingIsDecodedWhileScanningIsOff) {
  UseScript("qr.bmp 10\n", 20);
  ReaderShell shell(view_, handler_);
  handler_.loop = &shell.decodeLoop();
  ASSERT_TRUE(shell.Create(ReplayLibraryPath()));
  shell.decodeLoop().ScanEnabled() = 0;
  ASSERT_EQ(shell.Activate(), 0);
  ASSERT_TRUE(WaitFor([&] { return shell.frames().latest() >= 5; }));
  // Five frames have arrived and the thread gets another 100 ms, so a count of zero is due to the
  // switch and not to a lack of frames.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(shell.decodeLoop().FramesDecoded(), 0u);
  shell.decodeLoop().ScanEnabled() = 1;
  EXPECT_TRUE(WaitFor([&] { return shell.decodeLoop().DispatchCount() >= 1; }));
  shell.Deactivate();
}

TEST_F(DecodeLoopTest, AThreadStuckInADispatchIsLeftAfterTheWaitWithABeep) {
  UseScript("qr.bmp 30\n", 20);
  ReaderShell shell(view_, handler_, FrameSize{},
                    DecodeTiming{std::chrono::milliseconds(75), std::chrono::milliseconds(50)});
  handler_.loop = &shell.decodeLoop();
  handler_.hold = true;
  ASSERT_TRUE(shell.Create(ReplayLibraryPath()));
  ASSERT_EQ(shell.Activate(), 0);
  {
    // The stop must find the thread inside Dispatch, or it would end normally and there would be
    // no beep.
    std::unique_lock lock(handler_.mutex);
    ASSERT_TRUE(handler_.changed.wait_for(lock, std::chrono::seconds(10), [this] { return handler_.inDispatch; }));
  }
  EXPECT_EQ(shell.decodeLoop().StopDecodeThread(), 1);
  EXPECT_EQ(view_.beeps.load(), 1);
  EXPECT_FALSE(shell.decodeLoop().DecodeRunning());
  // The stuck thread is still alive here, yet a new start is accepted.
  EXPECT_EQ(shell.decodeLoop().StartDecodeThread(160, 120), 1);  // a new thread with its own buffers
  {
    // Clearing hold under the mutex keeps the waiting thread from missing the change. It has to
    // happen before the test ends, or the stuck thread could never finish.
    std::lock_guard lock(handler_.mutex);
    handler_.hold = false;
  }
  handler_.changed.notify_all();
  shell.Deactivate();
}

}  // namespace
}  // namespace reader::test
