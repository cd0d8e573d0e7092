#include "reader/wiring/decode_result_handler.h"

#include <new>

#include "reader/actions/dispatch_result.h"

namespace reader {
namespace {

// The decode thread allocates the record as bytes (operator new[], so aligned for any type); a
// byte array provides the storage for the trivial record placed in it.
ResultRecord* RecordIn(std::span<std::uint8_t> bytes) {
  if (bytes.size() < sizeof(ResultRecord)) return nullptr;
  return std::launder(reinterpret_cast<ResultRecord*>(bytes.data()));
}

}  // namespace

ClassifyingDispatcher::ClassifyingDispatcher(std::function<ActionContext()> context, std::uint16_t languageId,
                                             HandOverWatch* watch)
    : context_(std::move(context)), watch_(watch) {
  conversion_.languageId = languageId;
  conversion_.codePages = &codePages_;
}

void ClassifyingDispatcher::Classify(std::span<std::uint8_t> record, reader_engine::EngineResult& result,
                                     std::int32_t symbologyHint) {
  ResultRecord* target = RecordIn(record);
  if (target == nullptr) return;
  std::lock_guard lock(converting_);
  ClassifyResult(symbologyHint, result, *target, conversion_);
}

void ClassifyingDispatcher::Dispatch(std::span<std::uint8_t> record) {
  const ResultRecord* source = RecordIn(record);
  if (source == nullptr) return;
  std::lock_guard lock(dispatching_);
  ActionContext context = context_();
  if (watch_ == nullptr || context.mainWindow == nullptr) {
    DispatchResult(*source, context, buffers_);
    return;
  }
  MainWindow& window = *context.mainWindow;
  watch_->BeginDispatch(context);
  DispatchResult(*source, context, buffers_);
  watch_->EndDispatch(context, window);
}

}  // namespace reader
