// libOrvikCamera1.so: the reader's camera on GStreamer. The source is the one
// TAGSPRITE_CAMERA_SOURCE names (a webcam by default); frames reach the reader's callback on
// GStreamer's streaming thread, or on a thread of our own for image sequences
// (TAGSPRITE_CAMERA_FPS frames a second, 5 by default), until Camera_End.

#include <gst/app/gstappsink.h>

#include <atomic>
#include <cstdio>

#include "camera/camera_abi.h"
#include "camera/camera_device.h"
#include "camera/camera_source.h"
#include "camera/capture_settings.h"
#include "camera/frame_player.h"
#include "camera/gst_frames.h"

namespace {

constexpr int kDefaultImageRate = 5;

class GstCamera final : public camera::CameraDevice {
 public:
  // Unloading the library ends a capture the reader left running.
  ~GstCamera() override {
    player_.Stop();
    camera::DestroyFramePipeline(pipeline_);
  }

 protected:
  bool OpenSource(std::uint32_t& status) override {
    if (!camera::StartStreaming()) return Fail(status, camera::kStatusNoStreaming);
    std::optional<camera::CameraSource> source = camera::CameraSourceFromEnvironment();
    if (!source || source->kind == camera::SourceKind::kScript) return Fail(status, camera::kStatusBadSource);
    if (!camera::SourceIsPresent(*source)) return Fail(status, camera::kStatusNoSource);
    source_ = *source;
    images_ = source->kind == camera::SourceKind::kImages ? camera::ExpandImagePattern(source->argument)
                                                          : std::vector<std::string>{};
    return true;
  }

  bool StartCapture(const camera::FrameRequest& request) override {
    request_ = request;
    streamEnded_ = false;
    streamed_ = 0;
    if (source_.kind == camera::SourceKind::kImages) {
      StartImages();
      return true;
    }
    return StartPipeline();
  }

  void StopCapture() override {
    player_.Stop();
    camera::DestroyFramePipeline(pipeline_);  // joins the streaming threads
  }

  camera::SourceProgress Progress() const override {
    if (source_.kind == camera::SourceKind::kImages) return {player_.ended(), player_.delivered()};
    return {streamEnded_.load(), streamed_.load()};
  }

 private:
  static bool Fail(std::uint32_t& status, std::uint32_t code) {
    status = code;
    return false;
  }

  static GstFlowReturn DeliverSample(GstAppSink* sink, gpointer data) {
    auto& camera = *static_cast<GstCamera*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (sample == nullptr) return GST_FLOW_EOS;
    const camera::FrameRequest& request = camera.request_;
    if (camera::PackSample(sample, request.width, request.height, camera.packed_)) {
      std::uint32_t word = 0;
      request.callback(camera.packed_.data(), static_cast<std::uint32_t>(camera.packed_.size()), &word);
      ++camera.streamed_;
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
  }

  static void MarkStreamEnded(GstAppSink* /*sink*/, gpointer data) {
    static_cast<GstCamera*>(data)->streamEnded_ = true;
  }

  // Errors end the source (an unplugged webcam, a broken file) and are told on standard error.
  static GstBusSyncReply WatchBus(GstBus* /*bus*/, GstMessage* message, gpointer data) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
      GError* error = nullptr;
      gst_message_parse_error(message, &error, nullptr);
      std::fprintf(stderr, "camera: %s\n", error != nullptr ? error->message : "stream error");
      if (error != nullptr) g_error_free(error);
      static_cast<GstCamera*>(data)->streamEnded_ = true;
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
      static_cast<GstCamera*>(data)->streamEnded_ = true;
    }
    return GST_BUS_DROP;
  }

  bool StartPipeline() {
    std::optional<camera::FramePipeline> pipeline =
        camera::BuildFramePipeline(source_, -1, request_.width, request_.height, true);
    if (!pipeline) return false;
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = DeliverSample;
    callbacks.eos = MarkStreamEnded;
    gst_app_sink_set_callbacks(GST_APP_SINK(pipeline->sink), &callbacks, this, nullptr);
    GstBus* bus = gst_element_get_bus(pipeline->pipeline);
    gst_bus_set_sync_handler(bus, WatchBus, this, nullptr);
    gst_object_unref(bus);
    if (gst_element_set_state(pipeline->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
      camera::DestroyFramePipeline(*pipeline);
      return false;
    }
    pipeline_ = *pipeline;
    return true;
  }

  void StartImages() {
    const camera::FrameRequest request = request_;
    const int rate = camera::PositiveIntegerSetting("TAGSPRITE_CAMERA_FPS", kDefaultImageRate);
    const std::vector<std::string>& images = images_;
    player_.Start(
        images.size(),
        [&images, request](std::size_t index, const std::stop_token& stop) {
          return camera::DecodeImageFrame(images[index], request.width, request.height, stop);
        },
        std::chrono::milliseconds(1000 / rate), request.callback);
  }

  camera::CameraSource source_;
  std::vector<std::string> images_;
  camera::FrameRequest request_{};  // the capture's, read on the streaming thread
  camera::FramePipeline pipeline_;
  camera::FramePlayer player_;
  std::vector<std::uint8_t> packed_;  // written on the streaming thread only
  std::atomic<bool> streamEnded_{false};
  std::atomic<std::uint32_t> streamed_{0};
};

}  // namespace

namespace camera {

CameraDevice& LibraryCamera() {
  static GstCamera camera;
  return camera;
}

}  // namespace camera
