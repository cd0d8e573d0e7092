#pragma once
// The webcam benchmark's way from a full-size grey camera frame to the reader's 160 x 120
// preview: the frame goes through the same GStreamer elements as in the camera library (convert,
// scale keeping the proportions, convert to full-range UYVY at the preview size), is packed into
// the camera's 4:2:2 byte order and converted by the reader's own frame conversion into the
// 24-bit preview the decode thread hands to the engine.

#include <gst/gst.h>

#include <cstdint>
#include <span>
#include <vector>

namespace webcam_bench {

inline constexpr int kPreviewWidth = 160;
inline constexpr int kPreviewHeight = 120;

class CameraScalingPath {
 public:
  // Frames of width x height grey pixels (GRAY8) at `framesPerSecond`.
  CameraScalingPath(int width, int height, int framesPerSecond);
  ~CameraScalingPath();
  CameraScalingPath(const CameraScalingPath&) = delete;
  CameraScalingPath& operator=(const CameraScalingPath&) = delete;

  bool ready() const { return sink_ != nullptr; }

  // `grey` (width x height) into `preview` (160 x 120 x 3 bytes, blue green red); false when the
  // pipeline gave no frame.
  bool Preview(std::span<const std::uint8_t> grey, std::vector<std::uint8_t>& preview);

 private:
  int width_;
  int height_;
  int framesPerSecond_;
  std::uint64_t frameNumber_ = 0;
  GstElement* pipeline_ = nullptr;
  GstElement* source_ = nullptr;  // appsrc, owned by the pipeline
  GstElement* sink_ = nullptr;    // appsink, owned by the pipeline
  std::vector<std::uint8_t> packed_;
};

}  // namespace webcam_bench
