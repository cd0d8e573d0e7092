/*
 * Picks the capture mode of a webcam: OfferedModes asks the source element what it can deliver,
 * WantedModes gives the caps to accept, and ChooseBestMode intersects the two and returns the best
 * single mode. Caps returned by these functions belong to the caller, who must unref them. Null is
 * a normal result that each caller has to handle.
 */
#include "camera/webcam_mode.h"

#include <cstdint>

namespace camera {
namespace {

constexpr int kPreferredWidth = 1280;
constexpr int kPreferredHeight = 720;
constexpr int kPreferredRate = 30;

struct ModeRank {
  // Below any real picture, so a mode without a usable width or height never wins.
  std::int64_t pixels = -1;
  double rate = 0;
  bool raw = false;

  bool Beats(const ModeRank& other) const {
    // Size outranks rate: 1920x1080 at 5 beats 1280x720 at 30. Raw video only breaks a full tie,
    // and otherwise the earlier mode stays.
    if (pixels != other.pixels) return pixels > other.pixels;
    if (rate != other.rate) return rate > other.rate;
    return raw && !other.raw;
  }
};

// A structure with ranges fixed at the largest picture within them and the rate nearest 30.
ModeRank FixAndRank(GstStructure* mode) {
  // The targets are 5120 and 2880, so a width range of 160 to 1920 is fixed at 1920, while one
  // reaching beyond 5120 stops there.
  gst_structure_fixate_field_nearest_int(mode, "width", kPreferredWidth * 4);
  gst_structure_fixate_field_nearest_int(mode, "height", kPreferredHeight * 4);
  gst_structure_fixate_field_nearest_fraction(mode, "framerate", kPreferredRate, 1);
  ModeRank rank;
  int width = 0;
  int height = 0;
  int numerator = 0;
  int denominator = 1;
  if (!gst_structure_get_int(mode, "width", &width) || !gst_structure_get_int(mode, "height", &height)) return rank;
  rank.pixels = static_cast<std::int64_t>(width) * height;
  if (gst_structure_get_fraction(mode, "framerate", &numerator, &denominator) && denominator != 0) {
    rank.rate = static_cast<double>(numerator) / denominator;
  }
  rank.raw = gst_structure_has_name(mode, "video/x-raw");
  return rank;
}

}  // namespace

GstCaps* WantedModes(SourceKind kind, const std::string& setting, std::string& error) {
  error.clear();
  if (!setting.empty()) {
    // Null with an empty error means no restriction applies; only a filled error marks a bad
    // setting.
    if (kind != SourceKind::kV4l2 && kind != SourceKind::kTest) return nullptr;
    GstCaps* caps = gst_caps_from_string(setting.c_str());
    if (caps == nullptr || gst_caps_is_empty(caps) || gst_caps_is_any(caps)) {
      if (caps != nullptr) gst_caps_unref(caps);
      error = "TAGSPRITE_CAMERA_CAPS is no GStreamer caps description: " + setting;
      return nullptr;
    }
    return caps;
  }
  return kind == SourceKind::kV4l2 ? gst_caps_from_string(kDefaultWebcamModes) : nullptr;
}

GstCaps* ChooseBestMode(const GstCaps* offered, const GstCaps* wanted) {
  GstCaps* shared = gst_caps_intersect(const_cast<GstCaps*>(offered), const_cast<GstCaps*>(wanted));
  GstStructure* best = nullptr;
  ModeRank bestRank;
  for (guint i = 0; i < gst_caps_get_size(shared); ++i) {
    // The structure still belongs to `shared`, so a copy is fixed and ranked; it is then either
    // kept as best or freed.
    GstStructure* mode = gst_structure_copy(gst_caps_get_structure(shared, i));
    const ModeRank rank = FixAndRank(mode);
    if (rank.pixels > 0 && rank.Beats(bestRank)) {
      if (best != nullptr) gst_structure_free(best);
      best = mode;
      bestRank = rank;
    } else {
      gst_structure_free(mode);
    }
  }
  gst_caps_unref(shared);
  if (best == nullptr) return nullptr;
  GstCaps* chosen = gst_caps_new_empty();
  // The caps take ownership of `best`, so it is not freed here.
  gst_caps_append_structure(chosen, best);
  return chosen;
}

GstCaps* OfferedModes(GstElement* source) {
  // A source element generally has to reach READY to open its device and report the device's own
  // modes; going back to NULL afterwards releases it for the real capture.
  if (gst_element_set_state(source, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) return nullptr;
  GstPad* pad = gst_element_get_static_pad(source, "src");
  GstCaps* caps = pad != nullptr ? gst_pad_query_caps(pad, nullptr) : nullptr;
  if (pad != nullptr) gst_object_unref(pad);
  gst_element_set_state(source, GST_STATE_NULL);
  return caps;
}

}  // namespace camera
