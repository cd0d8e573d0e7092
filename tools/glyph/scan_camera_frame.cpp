#include "tools/glyph/scan_camera_frame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "camera/gst_frames.h"
#include "camera/host/camera_frame_conversion.h"

namespace glyph_cli {
namespace {

std::optional<ScanFrame> CameraFrame(const std::string& path, std::string& error) {
  const std::optional<std::vector<std::uint8_t>> packed =
      camera::DecodeImageFrame(path, kCameraFrameWidth, kCameraFrameHeight);
  ScanFrame frame{std::vector<std::uint8_t>(static_cast<std::size_t>(kCameraFrameWidth) * kCameraFrameHeight * 3),
                  kCameraFrameWidth, kCameraFrameHeight};
  if (!packed || reader::ConvertFrame(packed->data(), packed->size(), frame.width, frame.height, frame.bgr.data(),
                                      frame.bgr.size()) == 0) {
    // Falling back to the tool's own reduction would print a result the reader never reaches.
    error = "the camera library does not deliver this image (--frame-reduction subsample reduces it all the same)";
    return std::nullopt;
  }
  return frame;
}

}  // namespace

std::optional<FrameReduction> ParseFrameReduction(std::string_view name) {
  if (name == "camera") return FrameReduction::kCamera;
  if (name == "subsample") return FrameReduction::kSubsample;
  return std::nullopt;
}

std::optional<ScanFrame> ReduceToFrame(const std::string& path, const ScanFrame& image, FrameReduction reduction,
                                       std::string& error) {
  if (reduction == FrameReduction::kSubsample) return ReduceToCameraFrame(image);
  return CameraFrame(path, error);
}

}  // namespace glyph_cli
