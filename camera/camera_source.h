#pragma once
// Where the camera libraries take their frames from, as TAGSPRITE_CAMERA_SOURCE names it:
//   v4l2:/dev/videoN   a webcam (no value at all: the first V4L2 device present)
//   file:PATH          a video file, played at its own rate
//   images:GLOB        image files in name order, one frame each
//   test               GStreamer's test pattern
//   script:PATH        (replay library) a list of image files and blank frames

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace camera {

enum class SourceKind { kV4l2, kFile, kImages, kTest, kScript };

struct CameraSource {
  SourceKind kind = SourceKind::kV4l2;
  std::string argument;  // device, file, pattern or script path
};

// Nothing when the text names no known kind. An empty text is the default webcam, whose
// device FirstV4l2Device fills in.
std::optional<CameraSource> ParseCameraSource(std::string_view text);

// The source TAGSPRITE_CAMERA_SOURCE names, or the default.
std::optional<CameraSource> CameraSourceFromEnvironment();

// "/dev/videoN" of the lowest N that is a character device, or empty.
std::string FirstV4l2Device();

// Paths matching the glob pattern, sorted; empty when none match.
std::vector<std::string> ExpandImagePattern(const std::string& pattern);

// Whether the source can deliver frames at all (device, file or images present).
bool SourceIsPresent(const CameraSource& source);

// A positive integer from the environment, or `fallback`.
int PositiveIntegerSetting(const char* name, int fallback);

}  // namespace camera
