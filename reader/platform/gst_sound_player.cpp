/*
 * Plays one sound file through a playbin made for that call, and blocks the caller until the sound
 * ends, fails or reaches the time limit.
 */
#include "reader/platform/gst_sound_player.h"

#include <gst/gst.h>

#include <system_error>

namespace reader {
namespace {

// A short sound that never ends (a broken file, a stuck sink) must not hold the decode thread.
constexpr GstClockTime kLongestSound = 5 * GST_SECOND;

}  // namespace

// GStreamer must be initialised before its other calls, so constructing the player does it.
GstSoundPlayer::GstSoundPlayer() { gst_init(nullptr, nullptr); }

void GstSoundPlayer::PlaySync(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return;
  gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
  GstElement* playbin = uri != nullptr ? gst_element_factory_make("playbin", nullptr) : nullptr;
  if (playbin == nullptr) {
    g_free(uri);
    return;
  }
  g_object_set(playbin, "uri", uri, nullptr);
  g_free(uri);
  if (gst_element_set_state(playbin, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
    GstBus* bus = gst_element_get_bus(playbin);
    const auto ends = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    // Returns null when the limit passes, and the sound is then cut off below.
    if (GstMessage* message = gst_bus_timed_pop_filtered(bus, kLongestSound, ends)) gst_message_unref(message);
    gst_object_unref(bus);
  }
  // An element must be back in the NULL state before its last reference is dropped.
  gst_element_set_state(playbin, GST_STATE_NULL);
  gst_object_unref(playbin);
}

}  // namespace reader
