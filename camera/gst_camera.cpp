// libOrvikCamera1.so: the reader's camera on GStreamer. The source is the one
// TAGSPRITE_CAMERA_SOURCE names (a webcam by default); frames reach the reader's callback on
// GStreamer's streaming thread, or on a thread of our own for image sequences
// (TAGSPRITE_CAMERA_FPS frames a second, 5 by default), until Camera_End.

#include <gst/app/gstappsink.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "camera/camera_abi.h"
#include "camera/camera_source.h"
#include "camera/capture_settings.h"
#include "camera/frame_player.h"
#include "camera/gst_frames.h"

namespace {

constexpr int kDefaultImageRate = 5;

struct GstCamera {
  std::mutex mutex;  // the six calls may come from any thread; frames do not take it
  bool initialised = false;
  camera::CameraSource source;
  // Filled by Camera_Init and unchanged until the capture has been stopped by Camera_Deinit,
  // because the player's thread reads it without a lock.
  std::vector<std::string> images;
  camera::PropertyStore properties;
  // Holds a value from a successful Camera_Begin until Camera_End or Camera_Deinit, even after the
  // source has run out, and so doubles as the "capture running" flag. The streaming thread reads
  // it unlocked: it must be set before the pipeline starts and reset only after that thread has
  // stopped.
  std::optional<camera::FrameRequest> request;
  camera::FramePipeline pipeline;
  camera::FramePlayer player;
  std::vector<std::uint8_t> packed;  // written on the streaming thread only
  // Atomic because the streaming thread writes these two while Camera_GetProperty reads them.
  // Image sequences use the player's own pair instead.
  std::atomic<bool> streamEnded{false};
  std::atomic<std::uint32_t> streamed{0};

  // Unloading the library ends a capture the reader left running.
  ~GstCamera() {
    // FramePipeline is a plain pair of pointers with no destructor, so without this the streaming
    // thread could outlive the members it writes to.
    player.Stop();
    camera::DestroyFramePipeline(pipeline);
  }
};

std::int32_t FailWith(std::uint32_t* status, std::uint32_t code) {
  *status = code;
  return 0;
}

GstCamera& Camera() {
  static GstCamera camera;
  return camera;
}

// Takes no lock: Camera_End holds the mutex while it waits for this thread, so locking here would
// deadlock. For the same reason the reader's callback must not call back into the six functions.
GstFlowReturn DeliverSample(GstAppSink* sink, gpointer data) {
  auto& camera = *static_cast<GstCamera*>(data);
  GstSample* sample = gst_app_sink_pull_sample(sink);
  // No sample means that the stream has ended or the sink is shutting down.
  if (sample == nullptr) return GST_FLOW_EOS;
  const camera::FrameRequest& request = *camera.request;
  // A sample that cannot be packed is passed over without being counted, and the stream goes on.
  // The count covers frames handed over, whatever the callback returns.
  if (camera::PackSample(sample, request.width, request.height, camera.packed)) {
    std::uint32_t word = 0;
    request.callback(camera.packed.data(), static_cast<std::uint32_t>(camera.packed.size()), &word);
    ++camera.streamed;
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

void MarkStreamEnded(GstAppSink* /*sink*/, gpointer data) { static_cast<GstCamera*>(data)->streamEnded = true; }

// Errors end the source (an unplugged webcam, a broken file) and are told on standard error.
GstBusSyncReply WatchBus(GstBus* /*bus*/, GstMessage* message, gpointer data) {
  // Runs on whichever thread posts the message and without the mutex, so the flag it sets has to
  // be atomic.
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::fprintf(stderr, "camera: %s\n", error != nullptr ? error->message : "stream error");
    if (error != nullptr) g_error_free(error);
    static_cast<GstCamera*>(data)->streamEnded = true;
  } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
    static_cast<GstCamera*>(data)->streamEnded = true;
  }
  return GST_BUS_DROP;
}

bool StartPipeline(GstCamera& camera) {
  const camera::FrameRequest& request = *camera.request;
  std::optional<camera::FramePipeline> pipeline =
      camera::BuildFramePipeline(camera.source, {}, request.width, request.height, true);
  if (!pipeline) return false;
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = DeliverSample;
  callbacks.eos = MarkStreamEnded;
  // Callbacks and bus handler are installed before the pipeline plays, so that neither the first
  // frame nor an early error is missed.
  gst_app_sink_set_callbacks(GST_APP_SINK(pipeline->sink), &callbacks, &camera, nullptr);
  GstBus* bus = gst_element_get_bus(pipeline->pipeline);
  gst_bus_set_sync_handler(bus, WatchBus, &camera, nullptr);
  gst_object_unref(bus);
  // Only an immediate failure shows here; a later one arrives at WatchBus and ends the source.
  if (gst_element_set_state(pipeline->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    camera::DestroyFramePipeline(*pipeline);
    return false;
  }
  // Stored only on success, so a failed start leaves StopCapture nothing to undo.
  camera.pipeline = *pipeline;
  return true;
}

void StartImages(GstCamera& camera) {
  const camera::FrameRequest request = *camera.request;
  const int rate = camera::PositiveIntegerSetting("TAGSPRITE_CAMERA_FPS", kDefaultImageRate);
  const std::vector<std::string>& images = camera.images;
  camera.player.Start(
      images.size(),
      [&images, request](std::size_t index) {
        return camera::DecodeImageFrame(images[index], request.width, request.height);
      },
      std::chrono::milliseconds(1000 / rate), request.callback);
}

// Stops both kinds of delivery without asking which one is in use, since each stop does nothing
// when idle. The request goes last because DeliverSample dereferences it until the pipeline is
// down.
void StopCapture(GstCamera& camera) {
  camera.player.Stop();
  camera::DestroyFramePipeline(camera.pipeline);  // joins the streaming threads
  camera.request.reset();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t Camera_Init(std::uint32_t* status) {
  if (status == nullptr) return 0;
  GstCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  // A repeated call succeeds without reading the environment again; a new source takes effect only
  // after Camera_Deinit. The status word is written on failure only.
  if (camera.initialised) return 1;
  if (!camera::StartStreaming()) return FailWith(status, camera::kStatusNoStreaming);
  std::optional<camera::CameraSource> source = camera::CameraSourceFromEnvironment();
  if (!source || source->kind == camera::SourceKind::kScript) return FailWith(status, camera::kStatusBadSource);
  if (!camera::SourceIsPresent(*source)) return FailWith(status, camera::kStatusNoSource);
  camera.source = *source;
  camera.images = source->kind == camera::SourceKind::kImages ? camera::ExpandImagePattern(source->argument)
                                                              : std::vector<std::string>{};
  camera.initialised = true;
  return 1;
}

__attribute__((visibility("default"))) std::int32_t Camera_Begin(const CaptureBlock* block) {
  GstCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  // A source that has run out still counts as running, so Camera_End must come before the next
  // Camera_Begin.
  if (!camera.initialised || camera.request) return 0;
  camera.request = camera::ReadCaptureBlock(block);
  if (!camera.request) return 0;
  // Reset before the start, since the streaming thread may touch both as soon as the pipeline
  // plays.
  camera.streamEnded = false;
  camera.streamed = 0;
  if (camera.source.kind == camera::SourceKind::kImages) {
    StartImages(camera);
    return 1;
  }
  if (StartPipeline(camera)) return 1;
  camera.request.reset();
  return 0;
}

__attribute__((visibility("default"))) std::int32_t Camera_End() {
  GstCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  if (!camera.request) return 0;
  StopCapture(camera);
  return 1;
}

__attribute__((visibility("default"))) std::int32_t Camera_Deinit() {
  GstCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  if (!camera.initialised) return 0;
  // Also ends a capture still running, so Camera_End need not come first. Unlike Camera_End, this
  // forgets the properties.
  StopCapture(camera);
  camera.properties.Clear();
  camera.initialised = false;
  return 1;
}

__attribute__((visibility("default"))) std::int32_t Camera_GetProperty(std::uint32_t property, std::uint32_t* value) {
  GstCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  // Progress stays readable after Camera_End, until the next capture resets it.
  const camera::SourceProgress progress =
      camera.source.kind == camera::SourceKind::kImages
          ? camera::SourceProgress{camera.player.ended(), camera.player.delivered()}
          : camera::SourceProgress{camera.streamEnded.load(), camera.streamed.load()};
  return camera::AnswerProperty(camera.properties, progress, property, value);
}

__attribute__((visibility("default"))) std::int32_t Camera_SetProperty(std::uint32_t property, std::uint32_t value) {
  GstCamera& camera = Camera();
  std::lock_guard lock(camera.mutex);
  // The value is stored for Camera_GetProperty and is not passed on to the pipeline. It is
  // accepted before Camera_Init too.
  return camera.properties.Set(property, value) ? 1 : 0;
}

}  // extern "C"
