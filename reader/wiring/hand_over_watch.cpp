/*
 * Gathers the failed starts of one dispatch under a mutex, then either forwards the held close
 * request or shows one prompt per failure.
 */
#include "reader/wiring/hand_over_watch.h"

#include "platform/utf16_converter.h"
#include "reader/core/resource_ids.h"

namespace reader {

void HandOverWatch::Record(const LaunchFailure& failure) {
  std::lock_guard lock(mutex_);
  pending_.push_back(failure);
}

void HandOverWatch::BeginDispatch(ActionContext& context) {
  std::lock_guard lock(mutex_);
  pending_.clear();
  held_.requested = false;
  context.mainWindow = &held_;
}

void HandOverWatch::EndDispatch(const ActionContext& context, MainWindow& window) {
  std::vector<LaunchFailure> failed;
  bool close = false;
  {
    std::lock_guard lock(mutex_);
    // The swap takes the list while Record is locked out, and the lock ends with this block, so a
    // prompt left open never keeps Record waiting.
    failed.swap(pending_);
    failures_ += failed.size();
    close = held_.requested;
  }
  if (failed.empty()) {
    if (close) window.PostClose();
    return;
  }
  // Without a prompt the failures are still counted above, and the held close is still dropped.
  if (context.prompt == nullptr) return;
  const std::u16string caption =
      context.resources != nullptr ? std::u16string(context.resources->String(kCaptionMessage)) : u"";
  for (const LaunchFailure& failure : failed) {
    const std::string text = "Could not open " + failure.target + " with " + failure.program + ": " + failure.reason;
    context.prompt->Show(platform::Utf8ToUtf16(text).value_or(u"Could not open the file"), caption, PromptIcon::kNone);
  }
}

std::uint64_t HandOverWatch::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

}  // namespace reader
