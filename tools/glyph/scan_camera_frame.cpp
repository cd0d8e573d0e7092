/*
 * Reduces an image to the camera frame in one of two ways. The camera way decodes the file again
 * from its path and ignores the pixels already read; the subsample way uses just those pixels and
 * never touches `error` or `full`.
 */
#include "tools/glyph/scan_camera_frame.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "camera/gst_frames.h"
#include "camera/host/camera_frame_conversion.h"

namespace glyph_cli {
namespace {

std::optional<ScanFrame> CameraFrame(const std::string& path, std::string& error, FullSizeGrey* full) {
  std::optional<camera::ImageFrames> frames = camera::DecodeImageFrames(path, kCameraFrameWidth, kCameraFrameHeight);
  ScanFrame frame{std::vector<std::uint8_t>(static_cast<std::size_t>(kCameraFrameWidth) * kCameraFrameHeight * 3),
                  kCameraFrameWidth, kCameraFrameHeight};
  // The frames are tested first, as the conversion dereferences them; a result of 0 from it counts
  // as failure too.
  if (!frames || reader::ConvertFrame(frames->packed.data(), frames->packed.size(), frame.width, frame.height,
                                      frame.bgr.data(), frame.bgr.size()) == 0) {
    // Falling back to the tool's own reduction would print a result the reader never reaches.
    error = "the camera library does not deliver this image (--frame-reduction subsample reduces it all the same)";
    return std::nullopt;
  }
  // Moved out only once the conversion has succeeded, so a failure leaves the caller's `full` as
  // it was.
  if (full != nullptr) *full = FullSizeGrey{std::move(frames->grey), frames->greyWidth, frames->greyHeight};
  return frame;
}

}  // namespace

std::optional<FrameReduction> ParseFrameReduction(std::string_view name) {
  if (name == "camera") return FrameReduction::kCamera;
  if (name == "subsample") return FrameReduction::kSubsample;
  return std::nullopt;
}

std::optional<ScanFrame> ReduceToFrame(const std::string& path, const ScanFrame& image, FrameReduction reduction,
                                       std::string& error, FullSizeGrey* full) {
  if (reduction == FrameReduction::kSubsample) return ReduceToCameraFrame(image);
  return CameraFrame(path, error, full);
}

}  // namespace glyph_cli
