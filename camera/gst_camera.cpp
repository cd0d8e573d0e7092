// libOrvikCamera1.so: the reader's camera on GStreamer. The source is the one
// TAGSPRITE_CAMERA_SOURCE names (a webcam by default); frames reach the reader's callback on
// GStreamer's streaming thread, or on a thread of our own for image sequences
// (TAGSPRITE_CAMERA_FPS frames a second, 5 by default), until Camera_End. A webcam is asked for
// its best mode (webcam_mode.h); beside the small frames the newest frame at the source's own
// size is kept as grey for Camera_CopyFullFrame. With TAGSPRITE_CAMERA_UNPACED set, a video file
// is played off the clock, as fast as it is taken.

#include <gst/app/gstappsink.h>
#include <gst/pbutils/pbutils.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "camera/camera_abi.h"
#include "camera/camera_device.h"
#include "camera/camera_source.h"
#include "camera/capture_settings.h"
#include "camera/frame_player.h"
#include "camera/full_frame_store.h"
#include "camera/gst_frames.h"
#include "camera/source_problem.h"
#include "camera/webcam_mode.h"

namespace {

constexpr int kDefaultImageRate = 5;

class GstCamera final : public camera::CameraDevice {
 public:
  // Unloading the library ends a capture the reader left running.
  ~GstCamera() override {
    player_.Stop();
    camera::DestroyFramePipeline(pipeline_);
    if (wantedModes_ != nullptr) gst_caps_unref(wantedModes_);
  }

  camera::FullFrameStore& fullFrames() { return fullFrames_; }

 protected:
  bool OpenSource(std::uint32_t& status) override {
    if (!camera::StartStreaming()) return Fail(status, camera::kStatusNoStreaming, "GStreamer could not be started");
    gst_pb_utils_init();
    std::optional<camera::CameraSource> source = camera::CameraSourceFromEnvironment();
    if (!source) return Fail(status, camera::kStatusBadSource, camera::DescribeUnknownSource(SourceSetting()));
    if (source->kind == camera::SourceKind::kScript) {
      return Fail(status, camera::kStatusBadSource,
                  camera::SourceName(*source) + ": replay scripts are played by libOrvikCameraReplay.so");
    }
    if (!camera::SourceIsPresent(*source)) {
      return Fail(status, camera::kStatusNoSource, camera::DescribeMissingSource(*source));
    }
    const char* modes = std::getenv("TAGSPRITE_CAMERA_CAPS");
    std::string error;
    GstCaps* wanted = camera::WantedModes(source->kind, modes != nullptr ? modes : "", error);
    if (!error.empty()) return Fail(status, camera::kStatusBadSource, error);
    if (wantedModes_ != nullptr) gst_caps_unref(wantedModes_);
    wantedModes_ = wanted;
    source_ = *source;
    images_ = source->kind == camera::SourceKind::kImages ? camera::ExpandImagePattern(source->argument)
                                                          : std::vector<std::string>{};
    return true;
  }

  bool StartCapture(const camera::FrameRequest& request) override {
    request_ = request;
    fullFrames_.Clear();
    streamEnded_ = false;
    streamed_ = 0;
    SetMissingPlugin({});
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
  bool Fail(std::uint32_t& status, std::uint32_t code, const std::string& cause) {
    status = code;
    ReportError(cause);
    return false;
  }

  bool Unpaced() const {
    return source_.kind == camera::SourceKind::kFile && std::getenv("TAGSPRITE_CAMERA_UNPACED") != nullptr;
  }

  static std::string SourceSetting() {
    const char* text = std::getenv("TAGSPRITE_CAMERA_SOURCE");
    return text != nullptr ? text : "";
  }

  void SetMissingPlugin(std::string description) {
    std::lock_guard lock(missingMutex_);
    missingPlugin_ = std::move(description);
  }
  std::string MissingPlugin() {
    std::lock_guard lock(missingMutex_);
    return missingPlugin_;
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

  static GstFlowReturn DeliverFullSample(GstAppSink* sink, gpointer data) {
    auto& camera = *static_cast<GstCamera*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (sample == nullptr) return GST_FLOW_EOS;
    int width = 0;
    int height = 0;
    if (camera::CopyGreySample(sample, camera.grey_, width, height)) {
      camera.fullFrames_.Publish(camera.grey_, static_cast<std::size_t>(width), width, height);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
  }

  static void MarkStreamEnded(GstAppSink* /*sink*/, gpointer data) {
    static_cast<GstCamera*>(data)->streamEnded_ = true;
  }

  // Errors end the source (an unplugged webcam, a broken file) and are told on standard error
  // and to the reader (Camera_GetErrorText), with the plug-in GStreamer said it lacks.
  static GstBusSyncReply WatchBus(GstBus* /*bus*/, GstMessage* message, gpointer data) {
    auto& camera = *static_cast<GstCamera*>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT && gst_is_missing_plugin_message(message)) {
      gchar* description = gst_missing_plugin_message_get_description(message);
      if (description != nullptr) camera.SetMissingPlugin(description);
      g_free(description);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
      GError* error = nullptr;
      gst_message_parse_error(message, &error, nullptr);
      const std::string cause = camera::DescribeStreamError(camera.source_, error, camera.MissingPlugin());
      if (camera.ReportError(cause)) std::fprintf(stderr, "camera: %s\n", cause.c_str());
      if (error != nullptr) g_error_free(error);
      camera.streamEnded_ = true;
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
      static_cast<GstCamera*>(data)->streamEnded_ = true;
    }
    return GST_BUS_DROP;
  }

  // The best of the wanted modes the source offers; the wanted ones themselves when it cannot
  // say, and nothing when none are wanted.
  GstCaps* ChosenMode() const {
    if (wantedModes_ == nullptr) return nullptr;
    GstElement* probe =
        gst_element_factory_make(source_.kind == camera::SourceKind::kV4l2 ? "v4l2src" : "videotestsrc", nullptr);
    if (probe == nullptr) return gst_caps_ref(wantedModes_);
    gst_object_ref_sink(probe);
    if (source_.kind == camera::SourceKind::kV4l2) g_object_set(probe, "device", source_.argument.c_str(), nullptr);
    GstCaps* offered = camera::OfferedModes(probe);
    gst_object_unref(probe);
    GstCaps* chosen = offered != nullptr ? camera::ChooseBestMode(offered, wantedModes_) : nullptr;
    if (offered != nullptr) gst_caps_unref(offered);
    return chosen != nullptr ? chosen : gst_caps_ref(wantedModes_);
  }

  bool StartPipeline() {
    GstCaps* mode = ChosenMode();
    std::optional<camera::FramePipeline> pipeline = camera::BuildFramePipeline(
        source_, -1, request_.width, request_.height, !Unpaced(), {.sourceMode = mode, .fullFrames = true});
    if (mode != nullptr) gst_caps_unref(mode);
    if (!pipeline) {
      ReportError(camera::SourceName(source_) + ": " + MissingElements());
      return false;
    }
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = DeliverSample;
    callbacks.eos = MarkStreamEnded;
    gst_app_sink_set_callbacks(GST_APP_SINK(pipeline->sink), &callbacks, this, nullptr);
    GstAppSinkCallbacks fullCallbacks{};
    fullCallbacks.new_sample = DeliverFullSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(pipeline->fullSink), &fullCallbacks, this, nullptr);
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

  // The GStreamer elements the pipeline needs that are not installed.
  std::string MissingElements() const {
    std::string missing;
    const char* input = source_.kind == camera::SourceKind::kV4l2   ? "v4l2src"
                        : source_.kind == camera::SourceKind::kTest ? "videotestsrc"
                                                                    : "filesrc";
    for (const char* name : {input, "decodebin", "videoconvert", "videoscale", "capsfilter", "appsink"}) {
      GstElementFactory* factory = gst_element_factory_find(name);
      if (factory == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
      if (factory != nullptr) gst_object_unref(factory);
    }
    return missing.empty() ? std::string("the GStreamer pipeline could not be built")
                           : "GStreamer plug-in missing: no element " + missing;
  }

  // An entry of an image folder that gives no frame is skipped and named, with the reason.
  static std::string SkipReason(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    return "not an image GStreamer can read";
  }

  void StartImages() {
    const camera::FrameRequest request = request_;
    const int rate = camera::PositiveIntegerSetting("TAGSPRITE_CAMERA_FPS", kDefaultImageRate);
    const std::vector<std::string>& images = images_;
    camera::FullFrameStore& fullFrames = fullFrames_;
    player_.Start(
        images.size(),
        [this, &images, &fullFrames, request](std::size_t index,
                                              const std::stop_token& stop) -> std::optional<std::vector<std::uint8_t>> {
          std::optional<camera::ImageFrames> frames =
              camera::DecodeImageFrames(images[index], request.width, request.height, stop);
          if (!frames) {
            SkipImage(images[index], index + 1 == images.size());
            return std::nullopt;
          }
          fullFrames.Stage(frames->grey, frames->greyWidth, frames->greyHeight);
          return std::move(frames->packed);
        },
        std::chrono::milliseconds(1000 / rate), camera::StagedDelivery(fullFrames_, request.callback));
  }

  void SkipImage(const std::string& path, bool last) {
    const std::string reason = path + ": " + SkipReason(path);
    std::fprintf(stderr, "camera: skipped %s\n", reason.c_str());
    ReportSkipped(reason);
    // An image folder none of whose entries gave a frame has failed, and says why.
    if (last && player_.delivered() == 0) {
      ReportError(camera::SourceName(source_) + ": no entry is an image that can be read (skipped " + SkippedText() +
                  ")");
    }
  }

  camera::CameraSource source_;
  std::vector<std::string> images_;
  camera::FrameRequest request_{};  // the capture's, read on the streaming thread
  camera::FramePipeline pipeline_;
  camera::FramePlayer player_;
  std::vector<std::uint8_t> packed_;  // written on the streaming thread only
  std::mutex missingMutex_;
  std::string missingPlugin_;       // what GStreamer said it lacks, before its error
  std::vector<std::uint8_t> grey_;  // written on the full frames' streaming thread only
  camera::FullFrameStore fullFrames_;
  GstCaps* wantedModes_ = nullptr;
  std::atomic<bool> streamEnded_{false};
  std::atomic<std::uint32_t> streamed_{0};
};

}  // namespace

namespace camera {

namespace {

GstCamera& TheCamera() {
  static GstCamera camera;
  return camera;
}

}  // namespace

CameraDevice& LibraryCamera() { return TheCamera(); }

FullFrameStore& LibraryFullFrames() { return TheCamera().fullFrames(); }

}  // namespace camera
