#pragma once
// The mode a webcam is asked for: its best one up to 1280 x 720 at 15 frames a second or more,
// raw or as motion JPEG, unless TAGSPRITE_CAMERA_CAPS gives a GStreamer caps description of the
// modes to choose from ("image/jpeg,width=1920,height=1080"). The best is the largest picture,
// then the higher frame rate, then raw before JPEG.

#include <gst/gst.h>

#include <string>

#include "camera/camera_source.h"

namespace camera {

inline constexpr const char* kDefaultWebcamModes =
    "video/x-raw,width=[1,1280],height=[1,720],framerate=[15/1,1000/1];"
    "image/jpeg,width=[1,1280],height=[1,720],framerate=[15/1,1000/1]";

// The modes to choose from for `kind` (webcams by default, the test pattern only when the
// setting names them), owned by the caller; null when none are asked for. `error` is set, and
// null returned, for a setting that is no caps description.
GstCaps* WantedModes(SourceKind kind, const std::string& setting, std::string& error);

// The best of `wanted` the source offers, fixed; null when they share none (the caller then
// leaves the choice to the negotiation).
GstCaps* ChooseBestMode(const GstCaps* offered, const GstCaps* wanted);

// The modes the source element offers, probed in its ready state; null when it cannot say.
GstCaps* OfferedModes(GstElement* source);

}  // namespace camera
