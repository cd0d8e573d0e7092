#pragma once
// The camera library's full-size grey frames, through its export of our own
// (camera/full_frame_abi.h) when it has one. The decode thread copies the newest one into its
// own buffer; a library without the export gives none, and the reader works with the small
// frames alone.

#include <atomic>
#include <cstdint>
#include <span>

#include "camera/full_frame_abi.h"
#include "camera/host/camera_library.h"

namespace reader {

struct FullFrameSize {
  int width = 0;
  int height = 0;
};

class FullFrameFeed {
 public:
  // Looks the export up in a bound library; forgets it for an unbound one (before the library
  // is freed).
  void Bind(const CameraLibrary& library);
  bool available() const { return copy_.load() != nullptr; }

  // Copies the newest frame into `grey` when it is large enough; its number, or 0 when there is
  // none or `grey` is too small. `size` is set whenever there is a frame.
  std::uint64_t CopyLatest(std::span<std::uint8_t> grey, FullFrameSize& size) const;

 private:
  std::atomic<CameraCopyFullFrameFunction> copy_{nullptr};
};

}  // namespace reader
