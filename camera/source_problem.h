#pragma once
// Why a camera source delivers nothing, in words the user can act on: which source (as
// TAGSPRITE_CAMERA_SOURCE names it) and the cause. The libraries report these through
// Camera_GetErrorText.

#include <gst/gst.h>

#include <string>
#include <string_view>

#include "camera/camera_source.h"

namespace camera {

// The source as the setting writes it: "file:clip.mkv", "v4l2:/dev/video0", "test".
std::string SourceName(const CameraSource& source);

// Why a source SourceIsPresent refused is not there: no webcam at all, no such device or file,
// not a device or a regular file, a glob that matches nothing.
std::string DescribeMissingSource(const CameraSource& source);

// A TAGSPRITE_CAMERA_SOURCE text no library understands.
std::string DescribeUnknownSource(std::string_view text);

// Why the replay library has no entries to play from the setting `text`: a source it does not
// play, a missing script or glob, a malformed script or one without entries.
std::string DescribeUnplayableReplay(std::string_view text);

// An error GStreamer posted while the source played: the device busy, not a video or image, no
// plug-in for its format (named by `missingPlugin`, the description of the plug-in GStreamer
// said it lacks, when there was one), or GStreamer's own message.
std::string DescribeStreamError(const CameraSource& source, const GError* error, const std::string& missingPlugin);

}  // namespace camera
