/*
 * Pushes grey frames one at a time through a GStreamer scaling pipeline and returns the 24-bit
 * preview made from each. The constructor builds and starts the pipeline and sets sink_ last, so a
 * non-null sink_ means that the earlier steps succeeded. Each Preview call pushes one buffer,
 * waits for one sample, packs it into packed_ and converts that into the caller's vector. Calls
 * share the frame number and packed_, so they must not overlap.
 */
#include "webcam_camera_path.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>

#include <cstring>

#include "camera/gst_frames.h"
#include "camera/host/camera_frame_conversion.h"

namespace webcam_bench {
namespace {

// The camera library's scaling chain after its source (camera/gst_frames.cpp), with the
// library's full-range UYVY caps at the preview size.
constexpr const char* kPipeline =
    "appsrc name=source format=time ! videoconvert ! videoscale add-borders=true ! videoconvert ! "
    "video/x-raw,format=UYVY,width=160,height=120,pixel-aspect-ratio=1/1,colorimetry=1:4:0:0 ! "
    "appsink name=sink sync=false";

// Bounds the wait in Preview, so a pipeline that yields no sample makes the call fail instead of
// hanging.
constexpr GstClockTime kPullTimeout = 5 * GST_SECOND;

GstElement* ChildByName(GstElement* pipeline, const char* name) {
  GstElement* child = gst_bin_get_by_name(GST_BIN(pipeline), name);
  if (child != nullptr) gst_object_unref(child);  // the pipeline keeps its own reference
  return child;
}

}  // namespace

CameraScalingPath::CameraScalingPath(int width, int height, int framesPerSecond)
    : width_(width), height_(height), framesPerSecond_(framesPerSecond) {
  if (!camera::StartStreaming()) return;
  pipeline_ = gst_parse_launch(kPipeline, nullptr);
  if (pipeline_ == nullptr) return;
  source_ = ChildByName(pipeline_, "source");
  GstElement* sink = ChildByName(pipeline_, "sink");
  if (source_ == nullptr || sink == nullptr) return;
  // Pushed buffers are bare bytes; these caps give their format, size and rate. GStreamer's
  // default GRAY8 rows are multiples of 4 bytes, which tightly packed rows of 640 or 1280 pixels
  // already are.
  GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "GRAY8", "width", G_TYPE_INT, width,
                                      "height", G_TYPE_INT, height, "framerate", GST_TYPE_FRACTION, framesPerSecond, 1,
                                      "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
  gst_app_src_set_caps(GST_APP_SRC(source_), caps);
  gst_caps_unref(caps);
  if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return;
  sink_ = sink;
}

CameraScalingPath::~CameraScalingPath() {
  if (pipeline_ == nullptr) return;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  gst_object_unref(pipeline_);
}

bool CameraScalingPath::Preview(std::span<const std::uint8_t> grey, std::vector<std::uint8_t>& preview) {
  if (sink_ == nullptr || grey.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    return false;
  }
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, grey.size(), nullptr);
  gst_buffer_fill(buffer, 0, grey.data(), grey.size());
  const GstClockTime interval = GST_SECOND / static_cast<GstClockTime>(framesPerSecond_);
  // Timestamps follow the frame count, not the clock: at 15 frames per second the interval is
  // 66666666 ns, so frame 3 starts at 199999998.
  GST_BUFFER_PTS(buffer) = frameNumber_ * interval;
  GST_BUFFER_DURATION(buffer) = interval;
  ++frameNumber_;
  // The push takes ownership of the buffer, so it is not released here on failure either.
  if (gst_app_src_push_buffer(GST_APP_SRC(source_), buffer) != GST_FLOW_OK) return false;
  GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink_), kPullTimeout);
  if (sample == nullptr) return false;
  const bool packed = camera::PackSample(sample, kPreviewWidth, kPreviewHeight, packed_);
  gst_sample_unref(sample);
  preview.resize(static_cast<std::size_t>(kPreviewWidth) * kPreviewHeight * 3);
  return packed && reader::ConvertFrame(packed_.data(), packed_.size(), kPreviewWidth, kPreviewHeight, preview.data(),
                                        preview.size()) == 1;
}

}  // namespace webcam_bench
