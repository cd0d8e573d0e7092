// The program's result handler keeps the performance rule: classifying a decoded frame into the
// decode thread's record, inside the engine call, allocates nothing.
#include <gtest/gtest.h>

#include <memory>

#include "alloc_counter.h"
#include "reader/wiring/decode_result_handler.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "tests/reader_engine/frame_generator.h"

namespace reader {
namespace {

// One rendered frame is decoded twice through the program's own handler, and the heap count is
// compared around the second decode. The engine passes its classifier a single untyped pointer, so
// this struct carries the handler and the record's bytes together through it. The handler fills
// those bytes during the decode call, and the test then reads them as a record.
struct HandlerCall {
  DecodeResultHandler* handler;
  std::span<std::uint8_t> record;
};

TEST(DecodeResultHandlerTest, ClassifyingADecodedFrameAllocatesNothing) {
  ClassifyingDispatcher handler([] { return ActionContext{}; }, 0x0404);
  // The handler alone says how many bytes a record takes; the array starts out zeroed.
  auto record = std::make_unique<std::uint8_t[]>(handler.RecordSize());
  HandlerCall call{&handler, {record.get(), handler.RecordSize()}};
  // The lambda captures nothing and reaches its state through the target pointer, so the call
  // object must outlive both decodes.
  const reader_engine::ResultClassifier classifier{
      [](void* target, reader_engine::EngineResult& result, std::int32_t hint) {
        auto* c = static_cast<HandlerCall*>(target);
        c->handler->Classify(c->record, result, hint);
      },
      &call};
  const auto symbol = test_frames::EncodeSymbol("\x8A\xBF\x8E\x9A http://example.org/", 3, symbol::kLevelM);
  ASSERT_TRUE(symbol);
  const std::vector<std::uint8_t> frame =
      test_frames::RenderFrame(*symbol, test_frames::FittedFrameParams(*symbol, 10.0, 0.9, 0.4, 2.0));
  std::vector<std::uint8_t> work(
      static_cast<std::size_t>(reader_engine::EngineWorkSize(test_frames::kFrameWidth, test_frames::kFrameHeight)));
  const auto decode = [&] {
    return reader_engine::EngineDecodeFrame(frame, work, test_frames::kFrameWidth, test_frames::kFrameHeight, 24,
                                            classifier);
  };
  ASSERT_EQ(decode(), 1);  // the converters open at their first use
  // Only the decode lies between the two counts; the checks wait until both are taken, as they may
  // allocate.
  const std::size_t before = HeapAllocationCount();
  const std::int32_t value = decode();
  const std::size_t after = HeapAllocationCount();
  ASSERT_EQ(value, 1);
  const auto* classified = reinterpret_cast<const ResultRecord*>(record.get());
  EXPECT_EQ(classified->type, TypeTextUrl);
  EXPECT_EQ(FieldText(classified->text), u"漢字 http://example.org/");
  EXPECT_EQ(after - before, 0u);
}

}  // namespace
}  // namespace reader
