#include "reader/shell/decode_loop.h"

#include <chrono>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"

namespace reader {

// The buffers one run of the decode thread decodes with. They are the thread's own, so a thread
// that outlives the stop wait never shares them with the next one.
struct DecodeLoop::DecodeBuffers {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> frame;
  std::span<std::uint8_t> workArea;
  std::span<std::uint8_t> record;
};

namespace {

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
    : frames_(frames), handler_(handler), runner_(OutlivedRunPolicy::kLeaveToFinish, timing, std::move(beep)) {}

int DecodeLoop::StartDecodeThread(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return runner_.Start([this, width, height](DecodeRun& run) { DecodeThread(run, width, height); });
}

int DecodeLoop::StopDecodeThread() { return runner_.Stop(); }

void DecodeLoop::DecodeThread(DecodeRun& run, int width, int height) {
  const std::size_t recordSize = handler_.RecordSize();
  const auto workSize = static_cast<std::size_t>(reader_engine::EngineWorkSize(width, height));
  std::unique_ptr<std::uint8_t[]> record = AllocateBytes(recordSize);
  std::unique_ptr<std::uint8_t[]> workArea = record != nullptr ? AllocateBytes(workSize) : nullptr;
  if (workArea == nullptr) return;
  DecodeBuffers buffers{width, height, {}, {workArea.get(), workSize}, {record.get(), recordSize}};
  buffers.frame.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  while (run.WaitForNextPoll()) DecodeOneFrame(run, buffers);
}

void DecodeLoop::DecodeOneFrame(const DecodeRun& run, DecodeBuffers& buffers) {
  if (scanEnabled_.load() != 1) return;
  const std::uint64_t number = frames_.CopyLatest(buffers.frame);
  if (number == 0) return;  // no frame has arrived yet
  scanEnabled_ = 0;
  HandlerCall call{&handler_, buffers.record};
  const reader_engine::ResultClassifier classifier{&ClassifyThroughHandler, &call};
  const std::int32_t result =
      reader_engine::EngineDecodeFrame(buffers.frame, buffers.workArea, buffers.width, buffers.height, 24, classifier);
  lastEngineResult_ = result;
  ++framesDecoded_;
  std::int32_t count = successCount_.load();
  const bool dispatch = CountDecodedFrame(result, count);
  successCount_ = count;
  if (dispatch && run.running()) {
    handler_.Dispatch(buffers.record);
    ++dispatchCount_;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  lastFrameNumber_ = number;
  scanEnabled_ = 1;
}

}  // namespace reader
