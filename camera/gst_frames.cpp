/*
 * Decodes pictures through GStreamer and hands them on as plain byte arrays. A still image is
 * opened once, its headers are checked, and the same descriptor then feeds a short-lived pipeline;
 * one sample per branch is pulled, copied and released before that pipeline is destroyed. Webcams,
 * test pictures and video files use the same builder, with another source element and other sink
 * settings. StartStreaming has to succeed before a pipeline is built, because element factories
 * need an initialised GStreamer. The pipeline owns its elements, while whoever pulls a sample must
 * release it.
 */
#include "camera/gst_frames.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cstdio>

#include "camera/frame_packing.h"
#include "image_files/bmp_file.h"
#include "image_files/image_header.h"
#include "image_files/open_image_file.h"
#include "platform/file_descriptor.h"
#include "platform/file_input.h"

namespace camera {
namespace {

constexpr GstClockTime kImageDecodeTimeout = 10 * GST_SECOND;
// Short pulls let the wait notice a stop request or a failed pipeline between two of them. Ten
// seconds in steps of 50 ms make at most 200 pulls for one sample.
constexpr GstClockTime kImagePullStep = 50 * GST_MSECOND;

// A file that is no image ends the pipeline with an error instead of a sample.
bool PipelineFailed(GstElement* pipeline) {
  GstBus* bus = gst_element_get_bus(pipeline);
  // The filtered pop does not wait, and it discards other messages queued ahead of a match, so
  // nothing else can count on reading this bus. End of stream counts as failure because the caller
  // asks only after a pull brought no sample.
  GstMessage* message = gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
  const bool failed = message != nullptr;
  if (message != nullptr) gst_message_unref(message);
  gst_object_unref(bus);
  return failed;
}

// The caller owns the returned sample and must unref it. Null stands alike for a timeout, a stop
// request, an error and a stream that ended without a frame.
GstSample* PullFirstSample(const FramePipeline& pipeline, GstElement* sink, const std::stop_token& stop) {
  for (GstClockTime waited = 0; waited < kImageDecodeTimeout && !stop.stop_requested(); waited += kImagePullStep) {
    // Pulling comes before the look at the bus, so a frame that is already waiting is still
    // returned when the end-of-stream message has arrived too.
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kImagePullStep);
    if (sample != nullptr) return sample;
    if (PipelineFailed(pipeline.pipeline)) return nullptr;
  }
  return nullptr;
}

// decodebin's pads appear once it has seen the stream; the video one feeds the converter.
void LinkDecodedPad(GstElement* /*decoder*/, GstPad* pad, gpointer converter) {
  // A pad has current caps only once its format is negotiated; before that, the query tells what
  // it could carry. Either call returns a reference of our own, which the one unref at the end
  // gives back.
  GstCaps* caps = gst_pad_get_current_caps(pad);
  if (caps == nullptr) caps = gst_pad_query_caps(pad, nullptr);
  if (caps == nullptr) return;
  // Empty caps have no structure at index 0, so they are treated as a pad that is not video.
  const GstStructure* structure = gst_caps_is_empty(caps) ? nullptr : gst_caps_get_structure(caps, 0);
  if (structure != nullptr && g_str_has_prefix(gst_structure_get_name(structure), "video/")) {
    GstPad* target = gst_element_get_static_pad(static_cast<GstElement*>(converter), "sink");
    // The converter has a single input. The first video pad takes it; further video streams, like
    // audio pads, stay unlinked.
    if (!gst_pad_is_linked(target)) gst_pad_link(pad, target);
    gst_object_unref(target);
  }
  gst_caps_unref(caps);
}

GstElement* MakeSourceElement(const CameraSource& source, int imageFd) {
  switch (source.kind) {
    case SourceKind::kV4l2: {
      GstElement* element = gst_element_factory_make("v4l2src", nullptr);
      if (element != nullptr) g_object_set(element, "device", source.argument.c_str(), nullptr);
      return element;
    }
    case SourceKind::kTest: {
      GstElement* element = gst_element_factory_make("videotestsrc", nullptr);
      if (element != nullptr) g_object_set(element, "is-live", TRUE, nullptr);
      return element;
    }
    case SourceKind::kFile: {
      GstElement* element = gst_element_factory_make("filesrc", nullptr);
      if (element != nullptr) g_object_set(element, "location", source.argument.c_str(), nullptr);
      return element;
    }
    case SourceKind::kImages:
    case SourceKind::kScript: {
      GstElement* element = gst_element_factory_make("fdsrc", nullptr);
      // The element works on the caller's descriptor, so that file has to stay open until the
      // pipeline is destroyed.
      if (element != nullptr) g_object_set(element, "fd", imageFd, nullptr);
      return element;
    }
  }
  return nullptr;
}

// The reason of a refused image, for the line on standard error.
std::string ReasonOf(const image_files::ImageRead& read) {
  using image_files::ReadStatus;
  // A specific reason from the reader wins; the status gives only a general phrase when there is
  // none.
  if (!read.reason.empty()) return read.reason;
  switch (read.status) {
    case ReadStatus::kBadFormat: return "not an image file the camera reads";
    case ReadStatus::kBadContent: return "damaged image headers";
    default: return "cannot be read";
  }
}

// Returning nullopt_t lets a caller report and leave in one return statement, whatever type its
// optional holds.
std::nullopt_t RefuseImage(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "camera: skipped %s: %s\n", path.c_str(), reason.c_str());
  return std::nullopt;
}

// A webcam may offer its larger modes only as motion JPEG, which decodebin turns into frames.
bool NeedsDecoder(SourceKind kind) { return kind != SourceKind::kTest; }

// The reader's conversion takes luminance and colour differences over the full 0 ... 255;
// GStreamer's default 4:2:2 is the studio range (black 16, white 235), which washes the preview
// out and narrows the contrast the engine cuts.
constexpr const char* kFullRangeColorimetry = "1:4:0:0";  // range 0-255, BT.601 matrix

// These caps force what the scaler and the second converter must deliver. Square pixels keep the
// proportions honest: a 640 x 360 picture asked for at 160 x 120 shrinks to 160 x 90 and gets 15
// border rows above and 15 below. Null only when the filter element is missing.
GstElement* MakeFrameCaps(int width, int height) {
  GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
  if (filter == nullptr) return nullptr;
  GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "UYVY", "width", G_TYPE_INT, width,
                                      "height", G_TYPE_INT, height, "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1,
                                      "colorimetry", G_TYPE_STRING, kFullRangeColorimetry, nullptr);
  g_object_set(filter, "caps", caps, nullptr);
  // The filter's property holds its own reference, so ours is dropped here.
  gst_caps_unref(caps);
  return filter;
}

}  // namespace

// Repeated calls are harmless: initialisation is skipped once done, and the rank is only ever
// raised, so a higher one set elsewhere stays. A missing pixbuf decoder is no failure, since other
// formats do not need it.
bool StartStreaming() {
  if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr)) return false;
  // BMP files (the usual camera stills of the tests) have no decoder of their own; the pixbuf
  // decoder reads them but ranks too low for decodebin to pick it.
  if (GstPluginFeature* pixbuf = gst_registry_lookup_feature(gst_registry_get(), "gdkpixbufdec")) {
    if (gst_plugin_feature_get_rank(pixbuf) < GST_RANK_MARGINAL) gst_plugin_feature_set_rank(pixbuf, GST_RANK_MARGINAL);
    gst_object_unref(pixbuf);
  }
  return true;
}

namespace {

// tee ! queue ! videoconvert ! GRAY8 ! appsink beside the small frames' branch; the sink keeps
// only the newest frame. Null when an element is missing.
GstElement* AddFullFrameBranch(GstElement* pipeline, GstElement* tee, bool live) {
  GstElement* queue = gst_element_factory_make("queue", nullptr);
  GstElement* converter = gst_element_factory_make("videoconvert", nullptr);
  GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
  GstElement* sink = gst_element_factory_make("appsink", nullptr);
  if (queue == nullptr || converter == nullptr || filter == nullptr || sink == nullptr) {
    // These elements have not joined a bin yet, so nobody else would free them.
    for (GstElement* part : {queue, converter, filter, sink}) {
      if (part != nullptr) gst_object_unref(part);
    }
    return nullptr;
  }
  GstCaps* grey = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "GRAY8", nullptr);
  g_object_set(filter, "caps", grey, nullptr);
  gst_caps_unref(grey);
  // A full queue throws away its older frame rather than making the tee wait, so a slow grey
  // branch cannot hold up the small frames.
  g_object_set(queue, "max-size-buffers", 1u, "leaky", 2 /* downstream */, nullptr);
  g_object_set(sink, "sync", live ? TRUE : FALSE, "max-buffers", 1u, "drop", TRUE, nullptr);
  gst_bin_add_many(GST_BIN(pipeline), queue, converter, filter, sink, nullptr);
  // From the add above on, the pipeline owns the four elements. A failed link therefore only
  // returns null, and the caller frees them with the pipeline.
  if (!gst_element_link_many(tee, queue, converter, filter, sink, nullptr)) return nullptr;
  return sink;
}

}  // namespace

std::optional<FramePipeline> BuildFramePipeline(const CameraSource& source, int imageFd, int width, int height,
                                                bool live, const CaptureBranches& branches) {
  GstElement* pipeline = gst_pipeline_new(nullptr);
  GstElement* input = MakeSourceElement(source, imageFd);
  // Optional elements are null both when not asked for and when their plugin is missing; the
  // completeness test below tells the two cases apart.
  GstElement* mode = branches.sourceMode != nullptr ? gst_element_factory_make("capsfilter", nullptr) : nullptr;
  GstElement* decoder = NeedsDecoder(source.kind) ? gst_element_factory_make("decodebin", nullptr) : nullptr;
  GstElement* converter = gst_element_factory_make("videoconvert", nullptr);
  GstElement* tee = branches.fullFrames ? gst_element_factory_make("tee", nullptr) : nullptr;
  GstElement* queue = branches.fullFrames ? gst_element_factory_make("queue", nullptr) : nullptr;
  GstElement* scaler = gst_element_factory_make("videoscale", nullptr);
  GstElement* secondConverter = gst_element_factory_make("videoconvert", nullptr);
  GstElement* filter = MakeFrameCaps(width, height);
  GstElement* sink = gst_element_factory_make("appsink", nullptr);
  GstElement* parts[] = {input, converter, scaler, secondConverter, filter, sink};
  bool complete = pipeline != nullptr && (decoder != nullptr || !NeedsDecoder(source.kind)) &&
                  (mode != nullptr || branches.sourceMode == nullptr) &&
                  ((tee != nullptr && queue != nullptr) || !branches.fullFrames);
  for (GstElement* part : parts) complete = complete && part != nullptr;
  if (!complete) {
    // Nothing has been added to the pipeline so far, so each element is released singly. After the
    // bin takes them, releasing the pipeline is enough, and doing both would free them twice.
    for (GstElement* part : {input, mode, decoder, converter, tee, queue, scaler, secondConverter, filter, sink}) {
      if (part != nullptr) gst_object_unref(part);
    }
    if (pipeline != nullptr) gst_object_unref(pipeline);
    return std::nullopt;
  }
  // Frames keep the picture's proportions: the scaler adds borders instead of stretching.
  g_object_set(scaler, "add-borders", TRUE, nullptr);
  // A live source drops old frames when two are waiting, so the reader sees recent ones. Otherwise
  // the full sink makes the pipeline wait and no frame is lost.
  g_object_set(sink, "sync", live ? TRUE : FALSE, "max-buffers", 2u, "drop", live ? TRUE : FALSE, nullptr);
  gst_bin_add_many(GST_BIN(pipeline), input, converter, scaler, secondConverter, filter, sink, nullptr);
  bool linked = gst_element_link_many(scaler, secondConverter, filter, sink, nullptr);
  FramePipeline built{pipeline, sink, nullptr};
  if (tee != nullptr) {
    gst_bin_add_many(GST_BIN(pipeline), tee, queue, nullptr);
    // Each branch behind the tee needs its own queue, and with it its own thread; without one, a
    // sink that waits would block the other branch.
    linked = linked && gst_element_link_many(converter, tee, queue, scaler, nullptr);
    built.fullSink = linked ? AddFullFrameBranch(pipeline, tee, live) : nullptr;
    linked = linked && built.fullSink != nullptr;
  } else {
    linked = linked && gst_element_link(converter, scaler);
  }
  // Marks the last element linked on the source side, so the optional mode filter can slip in
  // before either the decoder or the converter.
  GstElement* sourceEnd = input;
  if (mode != nullptr) {
    g_object_set(mode, "caps", branches.sourceMode, nullptr);
    gst_bin_add(GST_BIN(pipeline), mode);
    linked = linked && gst_element_link(input, mode);
    sourceEnd = mode;
  }
  if (decoder != nullptr) {
    gst_bin_add(GST_BIN(pipeline), decoder);
    linked = linked && gst_element_link(sourceEnd, decoder);
    // At this point decodebin has no output pad to link, so the step from decoder to converter is
    // left to the callback at run time. A finished build thus does not prove that the stream holds
    // video.
    g_signal_connect(decoder, "pad-added", G_CALLBACK(LinkDecodedPad), converter);
  } else {
    linked = linked && gst_element_link(sourceEnd, converter);
  }
  if (!linked) {
    gst_object_unref(pipeline);
    return std::nullopt;
  }
  return built;
}

// GStreamer requires the NULL state before the last reference goes. The sinks belong to the
// pipeline and are not released separately; clearing the struct removes those dangling pointers
// and makes a second call do nothing.
void DestroyFramePipeline(FramePipeline& pipeline) {
  if (pipeline.pipeline == nullptr) return;
  gst_element_set_state(pipeline.pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline.pipeline);
  pipeline = FramePipeline{};
}

// The caps and buffer are borrowed from the sample, which stays the caller's. The size must match
// exactly, since nothing is scaled here. On false, `packed` may already have been changed.
bool PackSample(GstSample* sample, int width, int height, std::vector<std::uint8_t>& packed) {
  GstVideoInfo info;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (caps == nullptr || buffer == nullptr || !gst_video_info_from_caps(&info, caps) ||
      GST_VIDEO_INFO_WIDTH(&info) != width || GST_VIDEO_INFO_HEIGHT(&info) != height) {
    return false;
  }
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return false;
  packed.resize(PackedFrameBytes(width, height));
  const auto stride = static_cast<std::size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&info, 0));
  PackUyvyFrame({map.data, map.size}, stride, width, height, packed);
  // Every row must be there with its padding: at 160 x 120 with a stride of 320 bytes, that is
  // 38400 bytes.
  const bool whole = map.size >= stride * static_cast<std::size_t>(height);
  gst_buffer_unmap(buffer, &map);
  return whole;
}

// Unlike PackSample, this takes the size from the sample and reports it. Width and height may be
// set even when the result is false, so they count only on true.
bool CopyGreySample(GstSample* sample, std::vector<std::uint8_t>& grey, int& width, int& height) {
  GstVideoInfo info;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (caps == nullptr || buffer == nullptr || !gst_video_info_from_caps(&info, caps) ||
      GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_GRAY8) {
    return false;
  }
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return false;
  width = GST_VIDEO_INFO_WIDTH(&info);
  height = GST_VIDEO_INFO_HEIGHT(&info);
  const auto stride = static_cast<std::size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&info, 0));
  const auto rowBytes = static_cast<std::size_t>(width);
  // The last row may come without padding. With width 638, stride 640 and height 4, the map needs
  // 640 * 3 + 638 = 2558 bytes.
  const bool whole = width > 0 && height > 0 && stride >= rowBytes &&
                     map.size >= stride * static_cast<std::size_t>(height - 1) + rowBytes;
  if (whole) {
    grey.resize(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      std::copy_n(map.data + stride * static_cast<std::size_t>(y), rowBytes,
                  grey.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    }
  }
  gst_buffer_unmap(buffer, &map);
  return whole;
}

namespace {

// The first sample of each branch the image pipeline has: the packed frame, and the grey when
// `withGrey`. Nothing when the decoder gives none in time or `stop` ends the wait.
std::optional<ImageFrames> PullImageFrames(const FramePipeline& pipeline, int width, int height, bool withGrey,
                                           const std::stop_token& stop) {
  // The state change usually finishes later, so only an outright failure ends here; later errors
  // show up on the bus during the pull.
  if (gst_element_set_state(pipeline.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return std::nullopt;
  GstSample* packed = PullFirstSample(pipeline, pipeline.sink, stop);
  // The grey frame is fetched only after the packed one arrived, and each pull has its own time
  // limit.
  GstSample* grey = packed != nullptr && withGrey ? PullFirstSample(pipeline, pipeline.fullSink, stop) : nullptr;
  std::optional<ImageFrames> frames;
  ImageFrames decoded;
  if (packed != nullptr && (grey != nullptr || !withGrey) && PackSample(packed, width, height, decoded.packed) &&
      (!withGrey || CopyGreySample(grey, decoded.grey, decoded.greyWidth, decoded.greyHeight))) {
    frames = std::move(decoded);
  }
  // Both frames have been copied out by now, and this runs on success and failure alike.
  if (packed != nullptr) gst_sample_unref(packed);
  if (grey != nullptr) gst_sample_unref(grey);
  return frames;
}

std::optional<ImageFrames> DecodeCheckedImage(const std::string& path, int width, int height, bool withGrey,
                                              const std::stop_token& stop) {
  image_files::ImageRead failure;
  const image_files::OpenImage image = image_files::OpenImageFile(path, failure);
  // Declared before the pipeline and kept to the end of the function, because the pipeline reads
  // from this descriptor.
  const platform::Descriptor file(image.fd);
  if (!file.valid()) return RefuseImage(path, failure.reason);
  // Reading a JPEG's scans takes a pass over the file: none within the pixel cap is larger.
  if (image.size > static_cast<std::int64_t>(image_files::kMaxBmpFileBytes)) {
    return RefuseImage(path, platform::TooLargeReason(image_files::kMaxBmpFileBytes));
  }
  // GStreamer's decoders honour whatever size a header claims and as many scans as a file
  // holds: the headers are checked here first, on the very file the pipeline then reads.
  const image_files::ImageRead check = image_files::CheckImageHeaders(file.get());
  if (!check.ok()) return RefuseImage(path, ReasonOf(check));
  if (!StartStreaming()) return std::nullopt;
  std::optional<FramePipeline> pipeline =
      BuildFramePipeline({SourceKind::kImages, {}}, file.get(), width, height, false, {.fullFrames = withGrey});
  if (!pipeline) return std::nullopt;
  std::optional<ImageFrames> frames = PullImageFrames(*pipeline, width, height, withGrey, stop);
  DestroyFramePipeline(*pipeline);
  // A requested stop says nothing about the file, so it is not reported as refused. A timeout gets
  // the same message as a decoding error.
  if (!frames && !stop.stop_requested()) return RefuseImage(path, "GStreamer cannot decode it");
  return frames;
}

}  // namespace

// Asks for no grey branch, so the pipeline is built without the tee and only one sample is
// awaited.
std::optional<std::vector<std::uint8_t>> DecodeImageFrame(const std::string& path, int width, int height,
                                                          const std::stop_token& stop) {
  std::optional<ImageFrames> frames = DecodeCheckedImage(path, width, height, false, stop);
  if (!frames) return std::nullopt;
  return std::move(frames->packed);
}

std::optional<ImageFrames> DecodeImageFrames(const std::string& path, int width, int height,
                                             const std::stop_token& stop) {
  return DecodeCheckedImage(path, width, height, true, stop);
}

}  // namespace camera
