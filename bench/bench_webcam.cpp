// What the reader makes of a desktop webcam: clips of our symbols and qrencode's (versions 1 to
// 10) at 5 to 60 % of the frame height, in 640 x 480 and 1280 x 720 views on plain and textured
// backgrounds, with a slide, a shake, defocus, an exposure ramp, rotation and noise, 15 frames a
// second for two seconds. Each clip is encoded as motion JPEG by GStreamer, as webcams deliver
// their larger modes, and played back through the camera library's own conversions: the
// 160 x 120 full-range 4:2:2 frame the reader converts to its preview, and the full-size grey.
// Every frame goes to the reader's 160 x 120 path (EngineDecodeFrame, one work area per clip),
// then, where that misses, to the full-size search, and the full-size grey to zbar and zxing-cpp.
// Per view and size class the table gives the share of clips read correctly, the median frames
// from the symbol's first appearance (frame 0) to the first correct read, and the median and p99
// milliseconds per frame of the reader without and with the full-size search, and its heap
// allocations per frame.

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <qrencode.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "camera/gst_frames.h"
#include "camera/host/camera_frame_conversion.h"
#include "percentile.h"
#include "platform/text_codec.h"
#include "qr_peers.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/full_size_search.h"
#include "reader_text/text_conversion.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/support/gst_pipeline.h"

namespace {

// Thirty frames at 15 a second make the two seconds of a clip. RenderFrame divides by kClipFrames
// - 1, so a clip needs at least two frames.
constexpr int kClipFrames = 30;
constexpr int kClipRate = 15;
// The pipeline, the packed sample, the conversion and the engine's work area all take their size
// from these two, so they cannot drift apart.
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 120;
constexpr int kSizeShares[] = {5, 10, 20, 40, 60};  // % of the frame height

// A camera picture size in pixels. It fixes the raw layout of the clip, the size of the full-size
// work block and the scale of texture and blur.
struct View {
  int width;
  int height;
};
constexpr View kViews[] = {{640, 480}, {1280, 720}};

// kSlide moves the symbol's centre sideways over the whole clip; kShake jitters the centre and the
// angle from frame to frame.
enum class Motion { kStill, kSlide, kShake };
struct Condition {
  const char* name;
  Motion motion;
  double rotation;    // degrees
  // RenderFrame scales this with the view's width: 1.6 stays 1.6 at 640 wide and becomes 3.2 at
  // 1280, so both views look equally out of focus.
  double defocus;     // Gaussian sigma in pixels of a 640-wide view
  double noise;       // grey standard deviation
  bool exposureRamp;  // the contrast rises from a fifth to all over the clip
  bool textured;      // background
};
// clang-format off
constexpr Condition kConditions[] = {
    {"still",    Motion::kStill, 0,  0.0, 2, false, false},
    {"slide",    Motion::kSlide, 5,  0.0, 3, false, true},
    {"shake",    Motion::kShake, 12, 0.0, 3, false, false},
    {"defocus",  Motion::kStill, 0,  1.6, 3, false, true},
    {"exposure", Motion::kStill, 0,  0.0, 4, true,  false},
    {"rotated",  Motion::kStill, 30, 0.0, 8, false, true},
};
// clang-format on

struct Symbol {
  // The text a reader has to return, byte for byte in UTF-8, for a read to count as correct.
  std::string text;
  // Row by row, size * size entries without the quiet zone; RenderFrame paints that zone itself.
  std::vector<std::uint8_t> modules;  // 1 = dark
  int size = 0;
  const char* maker;
  int version;
};

// Encodes the test text for this version at level M and flattens the module matrix. Gives nullopt
// when the encoder refuses, and main then goes on without that symbol.
std::optional<Symbol> OurSymbol(int version) {
  std::string text = test_frames::VersionFrameText(version);
  const auto encoded = test_frames::EncodeSymbol(text, version, symbol::kLevelM);
  if (!encoded) return std::nullopt;
  Symbol s{std::move(text), {}, encoded->size, "ours", version};
  for (int y = 0; y < s.size; ++y) {
    for (int x = 0; x < s.size; ++x) s.modules.push_back(encoded->modules.at(x, y) != 0 ? 1 : 0);
  }
  return s;
}

// Does the same through libqrencode, in 8-bit mode at level M with case kept. The side is taken
// from the returned code rather than worked out from the version asked for.
std::optional<Symbol> QrencodeSymbol(int version) {
  std::string text = "http://example.org/qrencode/v" + std::to_string(version);
  QRcode* code = QRcode_encodeString(text.c_str(), version, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (code == nullptr) return std::nullopt;
  Symbol s{std::move(text), {}, code->width, "qrencode", version};
  // Only the lowest bit of a libqrencode module says dark or light; the higher bits describe the
  // module's role and have to be masked off.
  for (int i = 0; i < code->width * code->width; ++i) s.modules.push_back(code->data[i] & 1);
  QRcode_free(code);
  return s;
}

// A smooth random texture of mid greys, as a desk or a wall behind the symbol.
std::vector<double> Background(const View& view, bool textured) {
  // Light grey everywhere. The texture is added to this base: the lattice shifts it by up to 60
  // and the streaks take off 25, so values stay between 85 and 230 and need no clamping.
  std::vector<double> grey(static_cast<std::size_t>(view.width) * view.height, 170.0);
  if (!textured) return grey;
  // A fixed seed gives the same texture on every run, so figures from different runs can be
  // compared.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> blob(-60, 60);
  // Sixteen pixels at 640 wide, 32 at 1280. The two extra columns and rows serve the neighbours at
  // cx + 1 and cy + 1: at 1280 x 720 the last row has cy = 22 and needs lattice row 23, the last
  // of 24.
  const int cell = view.width / 40;
  const int cols = view.width / cell + 2;
  const int rows = view.height / cell + 2;
  std::vector<double> lattice(static_cast<std::size_t>(cols) * rows);
  for (double& v : lattice) v = blob(random);
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const double fx = static_cast<double>(x) / cell, fy = static_cast<double>(y) / cell;
      const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
      const double tx = fx - cx, ty = fy - cy;
      auto at = [&](int i, int j) { return lattice[static_cast<std::size_t>(j * cols + i)]; };
      // Bilinear blend of the four lattice points around the pixel, which avoids visible cell
      // borders.
      const double v = (at(cx, cy) * (1 - tx) + at(cx + 1, cy) * tx) * (1 - ty) +
                       (at(cx, cy + 1) * (1 - tx) + at(cx + 1, cy + 1) * tx) * ty;
      // Adds slanted streaks 25 darker than their surroundings, in steps of 3 x 5 pixels, so the
      // background has hard edges as well as soft blobs.
      grey[static_cast<std::size_t>(y) * view.width + x] += v + ((x / 3 + y / 5) % 7 == 0 ? -25 : 0);
    }
  }
  return grey;
}

// Gaussian blur in place, done as a horizontal and then a vertical pass. Each pixel then costs two
// runs over the kernel instead of a full square of samples.
void Blur(std::vector<double>& image, const View& view, double sigma) {
  if (sigma <= 0) return;
  // Three sigmas hold nearly all of the Gaussian's weight. The lens blur of 0.5 gives radius 2, a
  // kernel of five.
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
  double total = 0;
  for (int i = -radius; i <= radius; ++i)
    total += kernel[static_cast<std::size_t>(i + radius)] = std::exp(-i * i / (2 * sigma * sigma));
  // The weights must add up to 1, or the blur would lighten or darken the whole picture.
  for (double& k : kernel) k /= total;
  std::vector<double> pass(image.size());
  for (int pass_index = 0; pass_index < 2; ++pass_index) {
    const bool horizontal = pass_index == 0;
    // The first pass goes from image to pass and the second back again, so the result ends in
    // image and no pass reads what it is writing.
    const std::vector<double>& from = horizontal ? image : pass;
    std::vector<double>& to = horizontal ? pass : image;
    for (int y = 0; y < view.height; ++y) {
      for (int x = 0; x < view.width; ++x) {
        double v = 0;
        for (int k = -radius; k <= radius; ++k) {
          // Beyond the border the edge pixel is repeated, which keeps the margins from darkening.
          const int sx = std::clamp(horizontal ? x + k : x, 0, view.width - 1);
          const int sy = std::clamp(horizontal ? y : y + k, 0, view.height - 1);
          v += kernel[static_cast<std::size_t>(k + radius)] * from[static_cast<std::size_t>(sy) * view.width + sx];
        }
        to[static_cast<std::size_t>(y) * view.width + x] = v;
      }
    }
  }
}

// Frame `index` of the clip: the symbol with a quiet zone of four modules, `share` % of the
// view's height tall, placed and lit as the condition says, with the lens's own slight blur.
std::vector<std::uint8_t> RenderFrame(const Symbol& symbol, const View& view, int share, const Condition& condition,
                                      const std::vector<double>& background, int index) {
  // Runs from 0 on the first frame to 1 on the last; the slide and the exposure ramp both follow
  // it.
  const double t = static_cast<double>(index) / (kClipFrames - 1);
  // The symbol alone, without its quiet zone, takes the share: 5 % of 480 is 24 pixels, so a
  // symbol of 21 modules gets about 1.14 pixels a module.
  const double side = view.height * share / 100.0;
  const double module = side / symbol.size;
  double cx = view.width / 2.0, cy = view.height / 2.0;
  // The slide's whole path, centred in the view. At 20 % of 640 x 480 the side is 96 and the room
  // 248, so cx runs from 196 to 444. The maximum with 0 stops a large symbol from sliding
  // backwards.
  const double room = std::max(0.0, (view.width - side * 1.5) / 2);
  if (condition.motion == Motion::kSlide) cx += (t - 0.5) * room;
  if (condition.motion == Motion::kShake) {
    cx += std::sin(index * 2.1) * view.width * 0.01;
    cy += std::cos(index * 1.7) * view.height * 0.01;
  }
  const double angle = (condition.rotation + (condition.motion == Motion::kShake ? 3 * std::sin(index * 0.9) : 0)) *
                       std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  std::vector<double> grey = background;
  const double quiet = 4 * module;
  // Half the side with its quiet zone, times 1.5. A turned square reaches at most 1.42 times its
  // half side from the centre, so the box drawn below covers every angle.
  const double reach = (side / 2 + quiet) * 1.5;
  constexpr double kDark = 40, kLight = 215;
  for (int y = std::max(0, static_cast<int>(cy - reach)); y < std::min(view.height, static_cast<int>(cy + reach));
       ++y) {
    for (int x = std::max(0, static_cast<int>(cx - reach)); x < std::min(view.width, static_cast<int>(cx + reach));
         ++x) {
      // Four samples a pixel: the symbol's edges land between pixels as a camera sees them.
      double sum = 0;
      int inside = 0;
      for (int sub = 0; sub < 4; ++sub) {
        const double px = x + 0.25 + 0.5 * (sub & 1) - cx, py = y + 0.25 + 0.5 * (sub >> 1) - cy;
        // Turns the sample back by the angle and scales it to modules, with 0 at the symbol's
        // first edge and symbol.size at its last. Going from pixel to module leaves no holes in
        // the rotated picture.
        const double u = (c * px + s * py) / module + symbol.size / 2.0;
        const double v = (-s * px + c * py) / module + symbol.size / 2.0;
        // Samples beyond the four-module quiet zone belong to the background.
        if (u < -4 || v < -4 || u >= symbol.size + 4 || v >= symbol.size + 4) continue;
        ++inside;
        // Rounding must go down, not towards zero: u = -0.5 lies in the quiet zone, but a plain
        // cast would place it in column 0.
        const int mx = static_cast<int>(std::floor(u)), my = static_cast<int>(std::floor(v));
        const bool dark = mx >= 0 && my >= 0 && mx < symbol.size && my < symbol.size &&
                          symbol.modules[static_cast<std::size_t>(my * symbol.size + mx)] != 0;
        sum += dark ? kDark : kLight;
      }
      if (inside == 0) continue;
      double& pixel = grey[static_cast<std::size_t>(y) * view.width + x];
      // The samples that fell outside keep the background's grey: with three inside, a quarter of
      // the old pixel remains.
      pixel = (sum + pixel * (4 - inside)) / 4;
    }
  }
  Blur(grey, view, 0.5 + condition.defocus * view.width / 640.0);
  // Seeded from frame and share, so the noise changes from frame to frame yet repeats on every
  // run.
  std::mt19937 random(static_cast<unsigned>(index * 31 + share));
  // The distribution requires a deviation above zero, so a condition cannot switch noise off with
  // 0.
  std::normal_distribution<double> noise(0.0, condition.noise);
  const double contrast = condition.exposureRamp ? 0.2 + 0.8 * t : 1.0;
  std::vector<std::uint8_t> frame(grey.size());
  for (std::size_t i = 0; i < grey.size(); ++i) {
    // Contrast shrinks around mid grey and the noise comes after it at full strength. On the
    // ramp's first frame dark 40 becomes about 110 and light 215 about 145, which makes the noise
    // weigh far more than at the end.
    const double v = 128 + (grey[i] - 128) * contrast + noise(random);
    frame[i] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return frame;
}

// The clip written as motion JPEG by GStreamer.
bool WriteClip(const std::vector<std::vector<std::uint8_t>>& frames, const View& view,
               const std::filesystem::path& folder, std::string& video) {
  const std::string raw = (folder / "clip.gray").string();
  video = (folder / "clip.avi").string();
  {
    // The inner scope closes the file, and so flushes it, before the pipeline opens it for
    // reading.
    std::ofstream out(raw, std::ios::binary);
    for (const auto& frame : frames) out.write(reinterpret_cast<const char*>(frame.data()), std::ssize(frame));
  }
  // The raw file has no header, so size, format and rate must be spelled out here. The paths are
  // set as properties below, which spares them the quoting rules of a pipeline description.
  const std::string description =
      "filesrc name=source ! rawvideoparse format=gray8 width=" + std::to_string(view.width) +
      " height=" + std::to_string(view.height) + " framerate=" + std::to_string(kClipRate) +
      "/1 ! videoconvert ! video/x-raw,format=I420 ! jpegenc quality=85 ! avimux ! "
      "filesink name=sink";
  return test_support::RunPipelineToEnd(description.c_str(), [&](GstBin* bin) {
    test_support::SetElementProperty(bin, "source", "location", raw.c_str());
    test_support::SetElementProperty(bin, "sink", "location", video.c_str());
  });
}

// Both pictures of one camera frame, copied out of GStreamer's buffers so that they outlive the
// pipeline.
struct PlayedFrame {
  std::vector<std::uint8_t> preview;  // 160 x 120, blue, green, red
  std::vector<std::uint8_t> grey;     // the view's own size
};

// The clip played back through the camera library's conversions, every frame kept.
std::vector<PlayedFrame> PlayClip(const std::string& video, const View& view) {
  std::vector<PlayedFrame> played;
  camera::CaptureBranches branches;
  // Asks for the second branch, whose fullSink delivers the view's own size.
  branches.fullFrames = true;
  std::optional<camera::FramePipeline> pipeline = camera::BuildFramePipeline(
      {camera::SourceKind::kFile, video}, -1, kPreviewWidth, kPreviewHeight, false, branches);
  if (!pipeline) return played;
  // Every frame, none dropped: the benchmark reads them all after the clip has played.
  g_object_set(pipeline->sink, "max-buffers", 0u, "drop", FALSE, nullptr);
  g_object_set(pipeline->fullSink, "max-buffers", 0u, "drop", FALSE, nullptr);
  GstIterator* elements = gst_bin_iterate_elements(GST_BIN(pipeline->pipeline));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
    GstElement* element = GST_ELEMENT(g_value_get_object(&item));
    // The queues between the branches must neither drop nor fill up. The loop below takes from one
    // sink at a time, and a full queue in one branch could hold back the frames the other is
    // waiting for. This has to be set before playing starts.
    if (g_str_has_prefix(GST_OBJECT_NAME(element), "queue")) {
      g_object_set(element, "leaky", 0, "max-size-buffers", 0u, "max-size-time", guint64{0}, "max-size-bytes", 0u,
                   nullptr);
    }
    // Releases the element held by the value, so the next step can store into it.
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(elements);
  gst_element_set_state(pipeline->pipeline, GST_STATE_PLAYING);
  for (;;) {
    // Returns null at the end of the stream or after five seconds without a frame; either one ends
    // the clip. The full-size sample is pulled only after a small one, which keeps the two in
    // step.
    GstSample* small = gst_app_sink_try_pull_sample(GST_APP_SINK(pipeline->sink), 5 * GST_SECOND);
    GstSample* full =
        small != nullptr ? gst_app_sink_try_pull_sample(GST_APP_SINK(pipeline->fullSink), 5 * GST_SECOND) : nullptr;
    PlayedFrame frame;
    std::vector<std::uint8_t> packed;
    int width = 0, height = 0;
    const bool whole = full != nullptr && camera::PackSample(small, kPreviewWidth, kPreviewHeight, packed) &&
                       camera::CopyGreySample(full, frame.grey, width, height) && width == view.width;
    // Both samples are released before the loop can break, so a half pair at the end does not
    // leak.
    if (small != nullptr) gst_sample_unref(small);
    if (full != nullptr) gst_sample_unref(full);
    if (!whole) break;
    frame.preview.resize(kPreviewWidth * kPreviewHeight * 3);
    reader::ConvertFrame(packed.data(), packed.size(), kPreviewWidth, kPreviewHeight, frame.preview.data(),
                         frame.preview.size());
    played.push_back(std::move(frame));
  }
  camera::DestroyFramePipeline(*pipeline);
  return played;
}

// Shared by Keep, which fills it, and DecodedUtf8, which reads it. It holds one result at a time,
// so the text must be compared before the next engine call.
std::array<char, reader_engine::kEngineTextSize> decoded{};
void Keep(void*, reader_engine::EngineResult& result, std::int32_t) {
  std::copy(result.text1.begin(), result.text1.end(), decoded.begin());
}
// Goes through UTF-16 to UTF-8, the encoding of Symbol::text, so that the two can be compared
// directly.
std::string DecodedUtf8() {
  return platform::Utf16ToUtf8(reader_text::ConvertText(reader_text::kCharsetUnknown, decoded.data(), {}));
}

// What one reader made of one clip: the first frame it read correctly (-1 for none).
struct ClipRead {
  int design = -1;
  int full = -1;
  int zbar = -1;
  int zxing = -1;
};

// Sums for one view and size class. The arrays of four follow the order design, full, zbar, zxing
// set in Count, and PrintClass prints them in that order.
struct ClassFigures {
  int clips = 0;
  int read[4]{};
  std::vector<double> firstFrames[4];
  std::vector<double> designMs;
  // Counted from the same start as designMs, so it includes the design path's time.
  std::vector<double> fullMs;
  std::size_t allocations = 0;
  std::size_t frames = 0;
};

double Elapsed(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs all readers over one clip. Times and allocations go straight into the class figures, while
// the first correct frames are returned for Count. The work areas are made once per clip and
// passed to every frame's call.
ClipRead ReadClip(const std::vector<PlayedFrame>& frames, const View& view, const std::string& expected,
                  const ZbarQrReader& zbar, ClassFigures& figures) {
  ClipRead read;
  std::vector<std::uint8_t> work(
      static_cast<std::size_t>(reader_engine::EngineWorkSize(kPreviewWidth, kPreviewHeight)));
  std::vector<std::uint8_t> fullBlock(reader_engine::FullSizeWorkSize(view.width, view.height));
  const reader_engine::ResultClassifier classifier{&Keep, nullptr};
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    const PlayedFrame& frame = frames[static_cast<std::size_t>(i)];
    // Taken before the engine runs and compared right after it, ahead of the push_back calls
    // below, whose own allocations would otherwise be charged to the reader.
    const std::size_t allocationsBefore = HeapAllocationCount();
    const auto start = std::chrono::steady_clock::now();
    // Clears the text of the frame before, so an old result cannot pass for a new one.
    decoded[0] = '\0';
    const bool design =
        reader_engine::EngineDecodeFrame(frame.preview, work, kPreviewWidth, kPreviewHeight, 24, classifier) == 1;
    const double designMs = Elapsed(start);
    // The search runs only when the preview path returned nothing. When that path succeeds, fullMs
    // is nearly equal to designMs.
    const bool full =
        design || reader_engine::EngineDecodeFullSize(frame.grey, view.width, view.height, fullBlock, classifier) == 1;
    const double fullMs = Elapsed(start);
    figures.allocations += HeapAllocationCount() - allocationsBefore;
    ++figures.frames;
    figures.designMs.push_back(designMs);
    figures.fullMs.push_back(fullMs);
    const bool correct = full && DecodedUtf8() == expected;
    // A correct text counts for the design path only if that path decoded it; the next line counts
    // it for the combined reader in either case.
    if (design && correct && read.design < 0) read.design = i;
    if (correct && read.full < 0) read.full = i;
    // The peers are not timed here, so each stops being called once it has read the clip
    // correctly.
    if (read.zbar < 0 && zbar.Read(frame.grey.data(), view.width, view.height) == expected) read.zbar = i;
    if (read.zxing < 0 && ZxingReadQr(frame.grey.data(), view.width, view.height) == expected) read.zxing = i;
  }
  return read;
}

void Count(ClassFigures& figures, const ClipRead& read) {
  ++figures.clips;
  const int firsts[4] = {read.design, read.full, read.zbar, read.zxing};
  for (int r = 0; r < 4; ++r) {
    // A clip never read still counts in clips and lowers the share, but adds nothing to the median
    // of first frames.
    if (firsts[r] < 0) continue;
    ++figures.read[r];
    figures.firstFrames[r].push_back(firsts[r]);
  }
}

// Prints one row under the header from main; the column widths of the two must be changed
// together.
void PrintClass(const View& view, int share, const ClassFigures& f) {
  std::printf("%4dx%-4d %3d%% %5d", view.width, view.height, share, f.clips);
  for (int r = 0; r < 4; ++r) std::printf(" %5.0f%%", 100.0 * f.read[r] / std::max(1, f.clips));
  for (int r = 0; r < 4; ++r) {
    // Without a single read there is no median to show, so a dash takes its place.
    if (f.firstFrames[r].empty()) {
      std::printf(" %5s", "-");
    } else {
      std::printf(" %5.0f", Percentile(f.firstFrames[r], 0.5));
    }
  }
  std::printf(" %7.2f %7.2f %7.2f %7.2f %6.2f\n", Percentile(f.designMs, 0.5), Percentile(f.designMs, 0.99),
              Percentile(f.fullMs, 0.5), Percentile(f.fullMs, 0.99),
              static_cast<double>(f.allocations) / static_cast<double>(std::max<std::size_t>(1, f.frames)));
}

}  // namespace

int main() {
  // GStreamer has to be up before the first clip is written, since WriteClip already runs a
  // pipeline.
  if (!camera::StartStreaming()) {
    std::fprintf(stderr, "GStreamer cannot start\n");
    return 1;
  }
  std::vector<Symbol> symbols;
  for (int version : {1, 4, 7, 10}) {
    if (auto s = OurSymbol(version)) symbols.push_back(std::move(*s));
  }
  for (int version : {2, 5, 8}) {
    if (auto s = QrencodeSymbol(version)) symbols.push_back(std::move(*s));
  }
  // The process id keeps runs at the same time apart. Within a run each clip overwrites the one
  // before it.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench-webcam-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ZbarQrReader zbar;
  std::printf(
      "%d frames a clip at %d a second; first read in frames from the symbol's appearance (median over the clips "
      "read)\n",
      kClipFrames, kClipRate);
  std::printf("%-9s %4s %5s %6s %6s %6s %6s %5s %5s %5s %5s %7s %7s %7s %7s %6s\n", "view", "size", "clips", "design",
              "+full", "zbar", "zxing", "1st-d", "1st-f", "1st-z", "1st-x", "d-med", "d-p99", "f-med", "f-p99",
              "allocs");
  for (const View& view : kViews) {
    // Both backgrounds are built once per view; RenderFrame draws on a copy.
    const std::vector<double> plain = Background(view, false);
    const std::vector<double> textured = Background(view, true);
    for (const int share : kSizeShares) {
      ClassFigures figures;
      for (std::size_t si = 0; si < symbols.size(); ++si) {
        const Symbol& symbol = symbols[si];
        // Two of the conditions for each symbol, turning with the symbol and the size.
        for (int pick = 0; pick < 2; ++pick) {
          // The two picks lie three apart in a list of six, so they always differ. Symbol 0 at 5 %
          // gives indices 1 and 4, slide and exposure; at 10 % it gives 2 and 5, shake and
          // rotated.
          const Condition& condition =
              kConditions[(si + static_cast<std::size_t>(share) / 5 + static_cast<std::size_t>(pick) * 3) %
                          std::size(kConditions)];
          std::vector<std::vector<std::uint8_t>> frames;
          for (int i = 0; i < kClipFrames; ++i) {
            frames.push_back(RenderFrame(symbol, view, share, condition, condition.textured ? textured : plain, i));
          }
          std::string video;
          if (!WriteClip(frames, view, folder, video)) {
            std::fprintf(stderr, "cannot write the clip\n");
            return 1;
          }
          const std::vector<PlayedFrame> played = PlayClip(video, view);
          if (played.empty()) {
            std::fprintf(stderr, "cannot play the clip\n");
            return 1;
          }
          Count(figures, ReadClip(played, view, symbol.text, zbar, figures));
        }
      }
      PrintClass(view, share, figures);
      // Shows each row as soon as its class is done, even when the output goes to a file or pipe.
      std::fflush(stdout);
    }
  }
  std::filesystem::remove_all(folder);
  return 0;
}
