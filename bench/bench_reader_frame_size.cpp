// What TAGSPRITE_FRAME_SIZE changes: the photos of the shared test data brought in through the
// camera library's own path (GStreamer scaling to the frame size, the packed 4:2:2 frame, the
// reader's conversion to the 24-bit preview) and decoded by the engine at 160 x 120 and at
// 320 x 240, beside zbar on the same frames' grey. The table gives per frame size the photos
// read correctly on the first frame and when the camera holds each photo for three frames, and
// the median microseconds per engine call; the Google Benchmark cases time one frame per size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "camera/gst_frames.h"
#include "camera/host/camera_frame_conversion.h"
#include "platform/text_codec.h"
#include "qr_peers.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "reader_text/text_conversion.h"
#include "tests/editor_decoder/shared_images.h"

namespace {

constexpr int kHeldFrames = 3;

struct FrameSize {
  int width;
  int height;
};
constexpr FrameSize kSizes[] = {{160, 120}, {320, 240}};

struct Photo {
  std::string expected;  // UTF-8
  std::vector<std::uint8_t> bgr;
  std::vector<std::uint8_t> grey;
};

// The photo as the camera library and FrameCallback would turn it into a preview.
std::optional<Photo> CameraFrame(const std::string& file, std::string expected, FrameSize size) {
  std::optional<std::vector<std::uint8_t>> packed = camera::DecodeImageFrame(file, size.width, size.height);
  if (!packed) return std::nullopt;
  Photo photo{
      std::move(expected), std::vector<std::uint8_t>(static_cast<std::size_t>(size.width) * size.height * 3), {}};
  if (reader::ConvertFrame(packed->data(), packed->size(), size.width, size.height, photo.bgr.data(),
                           photo.bgr.size()) == 0) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < photo.bgr.size(); i += 3) {
    photo.grey.push_back(static_cast<std::uint8_t>((photo.bgr[i] + 2 * photo.bgr[i + 1] + photo.bgr[i + 2]) >> 2));
  }
  return photo;
}

std::vector<Photo> LoadPhotos(FrameSize size) {
  std::vector<Photo> photos;
  for (auto& image : editor_decoder::test::SharedImages(GLYPH_TESTDATA_DIR)) {
    if (!image.set.starts_with("photos-jpg/")) continue;
    if (std::optional<Photo> photo = CameraFrame(image.file.string(), std::move(image.expected), size)) {
      photos.push_back(std::move(*photo));
    }
  }
  return photos;
}

class Engine {
 public:
  explicit Engine(FrameSize size)
      : size_(size), block_(static_cast<std::size_t>(reader_engine::EngineWorkSize(size.width, size.height))) {}

  bool Reads(const Photo& photo) {
    text1_[0] = '\0';
    const reader_engine::ResultClassifier classifier{&Keep, text1_.data()};
    if (reader_engine::EngineDecodeFrame(photo.bgr, block_, size_.width, size_.height, 24, classifier) != 1) {
      return false;
    }
    return platform::Utf16ToUtf8(reader_text::ConvertText(reader_text::kCharsetUnknown, text1_.data(), {})) ==
           photo.expected;
  }

 private:
  static void Keep(void* record, reader_engine::EngineResult& result, std::int32_t) {
    std::copy(result.text1.begin(), result.text1.end(), static_cast<char*>(record));
  }

  FrameSize size_;
  std::vector<std::uint8_t> block_;
  std::array<char, reader_engine::kEngineTextSize> text1_{};
};

void PrintTable() {
  std::printf("%-9s %6s %10s %10s %10s %12s\n", "frame", "photos", "engine-1st", "engine-3", "zbar", "engine-us");
  for (const FrameSize size : kSizes) {
    const std::vector<Photo> photos = LoadPhotos(size);
    Engine engine(size);
    ZbarQrReader zbar;
    int first = 0;
    int held = 0;
    int peer = 0;
    std::vector<double> micros;
    for (const Photo& photo : photos) {
      const auto start = std::chrono::steady_clock::now();
      bool read = engine.Reads(photo);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      first += read ? 1 : 0;
      for (int i = 1; i < kHeldFrames && !read; ++i) read = engine.Reads(photo);
      held += read ? 1 : 0;
      peer += zbar.Read(photo.grey.data(), size.width, size.height) == photo.expected ? 1 : 0;
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%3dx%-5d %6zu %10d %10d %10d %12.0f\n", size.width, size.height, photos.size(), first, held, peer,
                micros.empty() ? 0.0 : micros[micros.size() / 2]);
  }
  std::fflush(stdout);
}

void BM_EngineFrame(benchmark::State& state) {
  const FrameSize size = kSizes[state.range(0)];
  const std::vector<Photo> photos = LoadPhotos(size);
  if (photos.empty()) {
    state.SkipWithError("no shared test photos");
    return;
  }
  Engine engine(size);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.Reads(photos[next]));
    next = (next + 1) % photos.size();
  }
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  PrintTable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
