#pragma once
// The decode thread's result handler of the reader program: the engine's result classified into
// the thread's ResultRecord inside the engine call, then dispatched to its action.

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/utf16_converter.h"
#include "reader/core/action_context.h"
#include "reader/core/result_classifier.h"
#include "reader/core/work_buffers.h"
#include "reader/shell/decode_loop.h"
#include "reader/wiring/hand_over_watch.h"

namespace reader {

class ClassifyingDispatcher final : public DecodeResultHandler {
 public:
  // `context` is asked for the action context at every dispatch, so that folders prepared after
  // the handler was made (the temp folder) are seen. `languageId` steers the charset detection.
  // With `watch`, the hand-overs of each dispatch are watched (see HandOverWatch).
  ClassifyingDispatcher(std::function<ActionContext()> context, std::uint16_t languageId,
                        HandOverWatch* watch = nullptr);

  std::size_t RecordSize() const override { return sizeof(ResultRecord); }
  void Classify(std::span<std::uint8_t> record, reader_engine::EngineResult& result,
                std::int32_t symbologyHint) override;
  void Dispatch(std::span<std::uint8_t> record) override;

 private:
  std::function<ActionContext()> context_;
  HandOverWatch* watch_;
  // A decode thread left behind by a stop that timed out may still be in here while the next one
  // starts: the converters and the work buffers are taken by one thread at a time.
  std::mutex converting_;
  platform::ReaderCodePages codePages_;
  reader_text::TextConversionContext conversion_;
  std::mutex dispatching_;
  WorkBuffers buffers_;
};

}  // namespace reader
