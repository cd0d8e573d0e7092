/*
 * Decodes preview frames with the engine and decides which decoded frames are acted on. The base
 * loop calls a Decoder made by MakeDecoder: it fills the frame buffer, calls Decode, and calls
 * Dispatch when Decode says so. During Decode the engine calls back into ClassifyThroughHandler,
 * which compares the content with the last one and lets the handler fill the record that Dispatch
 * later reads. The success count and the engine figures live in the loop as atomics, so they can
 * be read while the decode thread writes them.
 */
#include "reader/shell/decode_loop.h"

#include <utility>

#include "reader/shell/full_size_attempt.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"

namespace reader {
namespace {

// Three bytes a pixel, the same layout FrameBytes reserves; the two must change together.
constexpr std::int32_t kPreviewBitsPerPixel = 24;

struct HandlerCall {
  DecodeResultHandler* handler;
  std::span<std::uint8_t> record;
  DecodedContent* lastContent;
  bool contentChanged = false;
};

// The content is compared before the handler runs, because Classify receives the result as a
// mutable reference and could alter what is being compared.
void ClassifyThroughHandler(void* context, reader_engine::EngineResult& result, std::int32_t hint) {
  auto* call = static_cast<HandlerCall*>(context);
  call->contentChanged = call->lastContent->Replace(result);
  call->handler->Classify(call->record, result, hint);
}

}  // namespace

// One run's buffers: the thread's own, so a thread that outlives the stop wait never shares them
// with the next one.
class DecodeLoop::Decoder final : public FrameDecoder {
 public:
  // The buffers are allocated in a chain in which each is tried only if the one before it
  // succeeded, so ready() need test only the last. Members are initialised in declaration order,
  // so record_, workArea_ and frame_ must stay declared in that order. A FullSizeAttempt that
  // cannot be allocated is left null and does not make the decoder unready: decoding then goes on
  // with the preview alone.
  Decoder(DecodeLoop& loop, int width, int height, std::size_t recordSize, std::size_t workSize)
      : loop_(loop),
        width_(width),
        height_(height),
        record_(AllocateDecodeBytes(recordSize), recordSize),
        workArea_(record_.bytes != nullptr ? AllocateDecodeBytes(workSize) : nullptr, workSize),
        frame_(workArea_.bytes != nullptr ? AllocateDecodeBytes(FrameBytes(width, height)) : nullptr,
               FrameBytes(width, height)) {
    if (loop.fullFrames_ != nullptr) fullSize_.reset(new (std::nothrow) FullSizeAttempt(*loop.fullFrames_));
  }

  bool ready() const { return frame_.bytes != nullptr && lastContent_.ready(); }
  std::span<std::uint8_t> frame() override { return frame_.span(); }

  std::optional<bool> Decode() override {
    // The call lives on this stack frame, so the classifier is valid only until Decode returns;
    // the preview and the full-size search share it.
    HandlerCall call{&loop_.handler_, record_.span(), &lastContent_};
    const reader_engine::ResultClassifier classifier{&ClassifyThroughHandler, &call};
    std::int32_t result = reader_engine::EngineDecodeFrame(frame_.span(), workArea_.span(), width_, height_,
                                                           kPreviewBitsPerPixel, classifier);
    if (result < 1 && fullSize_ != nullptr && loop_.fullFrames_->available())
      result = DecodeFullSize(classifier, result);
    loop_.lastEngineResult_ = result;
    std::int32_t count = loop_.successCount_.load();
    if (result < 1) lastContent_.Forget();
    // CountDecodedFrame must stand first, since it updates the count that the second test reads.
    // With a handler that does not repeat, counts 4 and 7 pass the first test and fail the second,
    // which leaves count 1 alone.
    const bool dispatch =
        CountDecodedFrame(result, call.contentChanged, count) && (count == 1 || loop_.handler_.RepeatsHeldSymbol());
    loop_.successCount_ = count;
    return dispatch;
  }

  // Acts on the record that Classify filled during the preceding Decode of this same decoder.
  void Dispatch() override { loop_.handler_.Dispatch(record_.span()); }

 private:
  // The preview's miss (`missed`) stands unless the full-size frame gives a symbol.
  std::int32_t DecodeFullSize(const reader_engine::ResultClassifier& classifier, std::int32_t missed) {
    ++loop_.fullSizeAttempts_;
    if (fullSize_->Decode(classifier) != 1) return missed;
    ++loop_.fullSizeReads_;
    return 1;
  }

  struct Buffer {
    Buffer(std::unique_ptr<std::uint8_t[]> allocated, std::size_t bytesAllocated)
        : bytes(std::move(allocated)), size(bytesAllocated) {}
    std::span<std::uint8_t> span() const { return {bytes.get(), size}; }
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size;
  };

  // Widened before multiplying, so that the product is not formed in int. 640 x 480 gives 921600
  // bytes.
  static std::size_t FrameBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  }

  DecodeLoop& loop_;
  int width_;
  int height_;
  Buffer record_;
  Buffer workArea_;
  Buffer frame_;
  DecodedContent lastContent_;
  std::unique_ptr<FullSizeAttempt> fullSize_;
};

// The count restarts before it is incremented: at count 5, changed content sets it to 0, then 1,
// and 1 % 3 == 1 dispatches at once. Unchanged content would have made it 6, which does not
// dispatch.
bool CountDecodedFrame(std::int32_t engineResult, bool contentChanged, std::int32_t& successCount) {
  if (engineResult < 1) {
    successCount = 0;
    return false;
  }
  if (contentChanged) successCount = 0;
  ++successCount;
  return successCount % 3 == 1;
}

DecodeLoop::DecodeLoop(CameraFrameExchange& frames, DecodeResultHandler& handler, std::function<void()> beep,
                       DecodeTiming timing, const FullFrameFeed* fullFrames)
    : FrameDecodeLoop(frames, {OutlivedRunPolicy::kLeaveToFinish, false, true}, std::move(beep), timing),
      handler_(handler),
      fullFrames_(fullFrames) {}

// Runs on the decode thread at the start of a run. A null return, for a failed object or any
// failed required buffer, makes that thread end without decoding.
std::unique_ptr<FrameDecoder> DecodeLoop::MakeDecoder(int width, int height) {
  const auto workSize = static_cast<std::size_t>(reader_engine::EngineWorkSize(width, height));
  std::unique_ptr<Decoder> decoder(new (std::nothrow) Decoder(*this, width, height, handler_.RecordSize(), workSize));
  if (decoder == nullptr || !decoder->ready()) return nullptr;
  return decoder;
}

}  // namespace reader
