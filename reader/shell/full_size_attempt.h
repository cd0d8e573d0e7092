#pragma once
// The decode thread's second look at a frame the 160 x 120 path (with the engine's further
// attempts) gave no symbol: the camera library's newest frame at its own size, as grey, searched
// by the engine's full-size search. The buffers are sized at the first frame of a size and kept,
// so that nothing is allocated frame after frame while the capture keeps its size.

#include <cstdint>
#include <memory>

#include "camera/host/full_frame_feed.h"
#include "reader_engine/engine.h"

namespace reader {

class FullSizeAttempt {
 public:
  explicit FullSizeAttempt(const FullFrameFeed& feed) : feed_(feed) {}

  // 1 when the newest full-size frame gave a symbol, which the classifier has taken; else 0
  // (no frame, a frame no larger than the small one, memory short, no symbol).
  std::int32_t Decode(const reader_engine::ResultClassifier& classifier);

 private:
  bool Fit(FullFrameSize size);

  const FullFrameFeed& feed_;
  FullFrameSize size_;
  std::unique_ptr<std::uint8_t[]> grey_;
  std::size_t greyBytes_ = 0;
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t blockBytes_ = 0;
};

}  // namespace reader
