#pragma once
// GStreamer pipelines that end in 160 x 120 (or any asked size) UYVY frames at an appsink. The
// user's paths go into element properties, never into a pipeline description, so a file name
// cannot add elements.

#include <gst/gst.h>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "camera/camera_source.h"

namespace camera {

struct FramePipeline {
  GstElement* pipeline = nullptr;
  GstElement* sink = nullptr;      // appsink, owned by the pipeline
  GstElement* fullSink = nullptr;  // appsink of the full-size grey frames, when asked for
};

// What a camera's pipeline adds to the frames: the mode asked of the source (a webcam's) and a
// second branch of the source's frames at their own size as 8-bit grey.
struct CaptureBranches {
  GstCaps* sourceMode = nullptr;  // borrowed; nothing leaves the source's choice
  bool fullFrames = false;
};

// source ! [mode] ! [decodebin] ! videoconvert ! [tee !] videoscale ! UYVY width x height !
// appsink, and with full frames tee ! videoconvert ! GRAY8 ! appsink. For kImages and kScript
// `imageFd` is the open image file to decode, which the caller closes after the pipeline. Nothing
// when an element is missing. `live`: the sinks keep the source's clock (video files play at their
// own rate).
std::optional<FramePipeline> BuildFramePipeline(const CameraSource& source, int imageFd, int width, int height,
                                                bool live, const CaptureBranches& branches = {});

void DestroyFramePipeline(FramePipeline& pipeline);

// Copies a UYVY sample into a packed frame of width x height (the reader's byte order).
bool PackSample(GstSample* sample, int width, int height, std::vector<std::uint8_t>& packed);

// One image file decoded and scaled into a packed frame; nothing when it cannot be read. Only a
// regular file is opened, without waiting on a FIFO, and only when its headers keep the pixel cap
// and the scan limit (a refused file is named on standard error); `stop` ends the wait for the
// decoder early.
std::optional<std::vector<std::uint8_t>> DecodeImageFrame(const std::string& path, int width, int height,
                                                          const std::stop_token& stop = {});

// An image file at the asked size as a packed frame, and at its own size as grey; opened and
// checked as DecodeImageFrame does.
struct ImageFrames {
  std::vector<std::uint8_t> packed;
  std::vector<std::uint8_t> grey;
  int greyWidth = 0;
  int greyHeight = 0;
};
std::optional<ImageFrames> DecodeImageFrames(const std::string& path, int width, int height,
                                             const std::stop_token& stop = {});

// Copies a GRAY8 sample into `grey` (rows without padding); false when it is none.
bool CopyGreySample(GstSample* sample, std::vector<std::uint8_t>& grey, int& width, int& height);

// gst_init once per process; false when GStreamer cannot start.
bool StartStreaming();

}  // namespace camera
