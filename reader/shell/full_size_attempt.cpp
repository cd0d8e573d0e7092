/*
 * Copies the newest full-size grey frame and runs the engine's full-size search on it, fitting its
 * two buffers to the frame size when that changes.
 */
#include "reader/shell/full_size_attempt.h"

#include "reader/shell/frame_decode_loop.h"
#include "reader_engine/full_size_search.h"

namespace reader {

// The size is recorded before anything is allocated, so a size that failed is not tried again on
// each frame, only after another size has come between. Both old buffers are released first, so
// old and new are not held together. Afterwards either both buffers exist or neither does.
bool FullSizeAttempt::Fit(FullFrameSize size) {
  if (size.width == size_.width && size.height == size_.height) return grey_ != nullptr;
  size_ = size;
  greyBytes_ = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  blockBytes_ = reader_engine::FullSizeWorkSize(size.width, size.height);
  grey_.reset();
  block_.reset();
  if (blockBytes_ == 0) return false;
  grey_ = AllocateDecodeBytes(greyBytes_);
  block_ = grey_ != nullptr ? AllocateDecodeBytes(blockBytes_) : nullptr;
  if (block_ == nullptr) grey_.reset();
  return grey_ != nullptr;
}

std::int32_t FullSizeAttempt::Decode(const reader_engine::ResultClassifier& classifier) {
  auto sized = [this](FullFrameSize size) { return size.width == size_.width && size.height == size_.height; };
  FullFrameSize size;
  std::uint64_t number = feed_.CopyLatest({grey_.get(), grey_ != nullptr ? greyBytes_ : 0}, size);
  if (!sized(size)) {
    // The first frame, or one of another size: the buffers follow it once.
    if (!Fit(size)) return 0;
    number = feed_.CopyLatest({grey_.get(), greyBytes_}, size);
    // The size can change again between the two copies; this attempt is then given up, and a later
    // call fits the new size.
    if (!sized(size)) return 0;
  }
  // A size that matches but has no buffers is one that Fit failed on earlier.
  if (number == 0 || grey_ == nullptr) return 0;
  return reader_engine::EngineDecodeFullSize({grey_.get(), greyBytes_}, size.width, size.height,
                                             {block_.get(), blockBytes_}, classifier);
}

}  // namespace reader
