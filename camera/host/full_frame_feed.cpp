/*
 * Calls the library's optional full-frame export through an atomic pointer that Bind sets or
 * clears.
 */
#include "camera/host/full_frame_feed.h"

namespace reader {

void FullFrameFeed::Bind(const CameraLibrary& library) {
  copy_ = library.bound()
              ? reinterpret_cast<CameraCopyFullFrameFunction>(library.OptionalFunction(camera::kCopyFullFrameName))
              : nullptr;
}

std::uint64_t FullFrameFeed::CopyLatest(std::span<std::uint8_t> grey, FullFrameSize& size) const {
  // Loaded once, so a Bind on another thread cannot make it null between check and call.
  const CameraCopyFullFrameFunction copy = copy_.load();
  if (copy == nullptr) return 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::uint64_t number = copy(grey.data(), grey.size(), &width, &height);
  size = {width, height};
  return number;
}

}  // namespace reader
