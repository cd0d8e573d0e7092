// The earlier reader's decode thread on frames published as the camera publishes them: every
// decoded frame is dispatched, and a frame without a symbol is not.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "reader_engine/frame_generator.h"
#include "reader_lite/dispatch/lite_texts.h"
#include "reader_lite/shell/lite_decode_loop.h"

namespace reader_lite {
namespace {

using test_frames::kFrameHeight;
using test_frames::kFrameWidth;

constexpr reader::DecodeTiming kFastTiming{std::chrono::milliseconds(2), std::chrono::milliseconds(5000)};

template <typename Condition>
bool WaitFor(Condition condition) {
  for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return condition();
}

// Publishes a frame showing a symbol of the telephone number 0912345678.
bool PublishTelephoneSymbol(reader::CameraFrameExchange& frames) {
  const auto symbol = test_frames::EncodeSymbol("TEL:0912345678", 2, symbol::kLevelM);
  if (!symbol) return false;
  frames.Publish(test_frames::RenderFrame(*symbol, test_frames::FittedFrameParams(*symbol, 0, 0.9, 0, 0)));
  return true;
}

TEST(LiteDecodeLoop, DispatchesEveryDecodedFrameOfASymbolLeftInView) {
  reader::CameraFrameExchange frames;
  ASSERT_TRUE(PublishTelephoneSymbol(frames));
  std::mutex mutex;
  std::vector<std::u16string> dispatched;
  LiteDecodeLoop loop(
      frames,
      [&](LiteEngineResult& result) {
        std::lock_guard lock(mutex);
        if (result.rawType == 1) dispatched.emplace_back(TextOf(result.text1));
      },
      {}, kFastTiming);
  ASSERT_EQ(loop.StartDecodeThread(kFrameWidth, kFrameHeight), 1);
  EXPECT_EQ(loop.StartDecodeThread(kFrameWidth, kFrameHeight), 0);
  EXPECT_TRUE(WaitFor([&] { return loop.DispatchCount() >= 3; }));
  loop.StopDecodeThread();
  EXPECT_FALSE(loop.DecodeRunning());
  std::lock_guard lock(mutex);
  ASSERT_GE(dispatched.size(), 3u);
  EXPECT_EQ(dispatched[0], u"0912345678");
  EXPECT_EQ(dispatched[2], u"0912345678");
}

TEST(LiteDecodeLoop, FramesWithoutASymbolAreDecodedButNotDispatched) {
  reader::CameraFrameExchange frames;
  LiteDecodeLoop loop(
      frames, [](LiteEngineResult&) { ADD_FAILURE() << "nothing to dispatch"; }, {}, kFastTiming);
  ASSERT_EQ(loop.StartDecodeThread(kFrameWidth, kFrameHeight), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(loop.FramesDecoded(), 0u);  // no frame has arrived yet
  frames.Publish(std::vector<std::uint8_t>(static_cast<std::size_t>(kFrameWidth * kFrameHeight * 3), 180));
  EXPECT_TRUE(WaitFor([&] { return loop.FramesDecoded() >= 2; }));
  loop.StopDecodeThread();
  // Started again after a stop, the loop decodes on.
  ASSERT_EQ(loop.StartDecodeThread(kFrameWidth, kFrameHeight), 1);
  const std::uint64_t before = loop.FramesDecoded();
  EXPECT_TRUE(WaitFor([&] { return loop.FramesDecoded() > before; }));
  EXPECT_EQ(loop.DispatchCount(), 0u);
}

// A thread stuck in a dispatch past the stop wait still holds the engine's context: the stop beeps,
// and no new thread starts until the stuck one has ended.
TEST(LiteDecodeLoop, AThreadThatOutlivedTheStopWaitHoldsOffTheNextStart) {
  reader::CameraFrameExchange frames;
  ASSERT_TRUE(PublishTelephoneSymbol(frames));
  std::mutex mutex;
  std::condition_variable changed;
  bool inDispatch = false;
  bool released = false;
  std::atomic<int> beeps{0};
  LiteDecodeLoop loop(
      frames,
      [&](LiteEngineResult&) {
        std::unique_lock lock(mutex);
        inDispatch = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
      },
      [&] { ++beeps; }, {std::chrono::milliseconds(2), std::chrono::milliseconds(20)});
  ASSERT_EQ(loop.StartDecodeThread(kFrameWidth, kFrameHeight), 1);
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return inDispatch; }));
  }
  EXPECT_EQ(loop.StopDecodeThread(), 1);
  EXPECT_EQ(beeps.load(), 1);
  EXPECT_FALSE(loop.DecodeRunning());
  EXPECT_EQ(loop.StartDecodeThread(kFrameWidth, kFrameHeight), 0);
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  changed.notify_all();
  int started = 0;
  EXPECT_TRUE(
      WaitFor([&] { return started == 1 || (started = loop.StartDecodeThread(kFrameWidth, kFrameHeight)) == 1; }));
  loop.StopDecodeThread();
}

}  // namespace
}  // namespace reader_lite
