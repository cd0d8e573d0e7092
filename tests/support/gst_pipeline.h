#pragma once
// Runs a GStreamer pipeline to its end in a test, for writing the video files the camera reads.

#include <gst/gst.h>

#include <functional>

namespace test_support {

// Sets a property of the element named `name` in `bin`.
template <typename Value>
void SetElementProperty(GstBin* bin, const char* name, const char* property, Value value) {
  if (GstElement* element = gst_bin_get_by_name(bin, name)) {
    g_object_set(element, property, value, nullptr);
    gst_object_unref(element);
  }
}

// Builds `description`, lets `configure` set its elements up, and plays it until the end of the
// stream; false on an error or after ten seconds.
inline bool RunPipelineToEnd(const char* description, const std::function<void(GstBin*)>& configure) {
  if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
  GstElement* pipeline = gst_parse_launch(description, nullptr);
  if (pipeline == nullptr) return false;
  configure(GST_BIN(pipeline));
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* message = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                                   static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ended = message != nullptr && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
  if (message != nullptr) gst_message_unref(message);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return ended;
}

}  // namespace test_support
