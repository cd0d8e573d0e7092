// The editor's decoder beside zbar and zxing-cpp on every image of the shared test data.
//
// Each image is loaded once into a grey image; every decoder then works from the same grey
// pixels, so the times compare decoding alone. The table gives per set the images each decoder
// read correctly (its text equals the manifest's), the median time per image (each image decoded
// several times, its median taken) and our time as a multiple of each peer's. The Google
// Benchmark cases after it time a pass over each set per decoder, and each decoder on a large
// photo-like picture without a symbol.
//
// With --images it prints only one line per image naming the decoders that read it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor_decoder/decode_sources.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "image_files/bmp_file.h"
#include "platform/text_codec.h"
#include "qr_peers.h"
#include "tests/editor_decoder/shared_images.h"

namespace {

namespace fs = std::filesystem;
using editor_decoder::GreyImage;

struct Sample {
  std::string set;
  std::string name;
  std::string expected;  // UTF-8
  GreyImage grey;
};

// ---- Loading ---------------------------------------------------------------------------------

bool LoadBmpGrey(const editor_decoder::test::SharedImage& image, GreyImage& grey) {
  const std::optional<std::string> bytes = editor_decoder::test::SharedImageBytes(image);
  image_files::BmpFileParts parts;
  editor_decoder::DibHeader header;
  return bytes && image_files::SplitBmpFile(image_files::BytesOf(*bytes), parts) == image_files::ReadStatus::kOk &&
         editor_decoder::ParseDibHeader(parts.dib, header) && editor_decoder::IsDirectDib(header) &&
         header.height > 0 &&
         editor_decoder::ReadDibGrey(header, parts.dib, parts.pixels, grey) == editor_decoder::DecodeOk;
}

bool LoadJpegGrey(const fs::path& path, GreyImage& grey) {
  return editor_decoder::ReadJpegGrey(path.string(), grey) == editor_decoder::DecodeOk;
}

bool LoadGrey(const editor_decoder::test::SharedImage& image, GreyImage& grey) {
  return image.IsBmp() ? LoadBmpGrey(image, grey) : LoadJpegGrey(image.stored, grey);
}

std::vector<Sample> LoadSamples(const fs::path& root) {
  std::vector<Sample> samples;
  for (const editor_decoder::test::SharedImage& image : editor_decoder::test::SharedImages(root)) {
    Sample sample{image.set, image.file.filename().string(), image.expected, {}};
    if (LoadGrey(image, sample.grey)) samples.push_back(std::move(sample));
  }
  return samples;
}

// ---- Decoders --------------------------------------------------------------------------------

// Each returns the decoded text in UTF-8, or nothing.
using Decoder = std::function<std::optional<std::string>(const GreyImage&)>;

std::optional<std::string> DecodeOurs(const GreyImage& grey) {
  std::string text;
  const std::size_t count = static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height);
  const editor_decoder::DecodeResult code = editor_decoder::DecodeGreyImage(
      {grey.pixels.get(), count}, grey.width, grey.height, (grey.darkest + grey.lightest) / 2, false, text);
  if (code != editor_decoder::DecodeOk) return std::nullopt;
  // The editor's texts are Shift_JIS; 8-bit segments may carry UTF-8, which is shown as it is.
  if (platform::IsValidUtf8(text)) return text;
  return platform::Cp932ToUtf8(text).text;
}

std::optional<std::string> DecodeZxing(const GreyImage& grey) {
  return ZxingReadQr(grey.pixels.get(), grey.width, grey.height);
}

struct NamedDecoder {
  const char* name;
  Decoder decode;
};

// Whether `decoder` gives the manifest's text for `sample`.
bool Reads(const Decoder& decoder, const Sample& sample) {
  const std::optional<std::string> text = decoder(sample.grey);
  return text && *text == sample.expected;
}

std::vector<NamedDecoder> Decoders() {
  static const ZbarQrReader zbar;
  const auto decodeZbar = [](const GreyImage& grey) { return zbar.Read(grey.pixels.get(), grey.width, grey.height); };
  return {{"ours", DecodeOurs}, {"zbar", decodeZbar}, {"zxing", DecodeZxing}};
}

// ---- The table -------------------------------------------------------------------------------

constexpr int kRepetitions = 3;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct SetResult {
  int total = 0;
  std::vector<int> decoded;
  std::vector<std::vector<double>> milliseconds;  // per decoder, per image (median of the repetitions)
};

void AddResult(SetResult& set, std::size_t decoder, bool correct, double milliseconds) {
  set.decoded[decoder] += correct ? 1 : 0;
  set.milliseconds[decoder].push_back(milliseconds);
}

void PrintTable(const std::vector<Sample>& samples, const std::vector<NamedDecoder>& decoders) {
  std::map<std::string, SetResult> sets;
  SetResult all;
  all.decoded.resize(decoders.size());
  all.milliseconds.resize(decoders.size());
  for (const Sample& sample : samples) {
    SetResult& set = sets[sample.set];
    set.decoded.resize(decoders.size());
    set.milliseconds.resize(decoders.size());
    ++set.total;
    ++all.total;
    for (std::size_t d = 0; d < decoders.size(); ++d) {
      std::vector<double> times;
      bool correct = false;
      for (int r = 0; r < kRepetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        correct = Reads(decoders[d].decode, sample);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      AddResult(set, d, correct, Median(times));
      AddResult(all, d, correct, Median(times));
    }
  }
  sets.emplace("~ all images", std::move(all));
  std::printf("%-26s %-24s %-30s %s\n", "set", "decoded ours/zbar/zxing", "median ms/image ours/zbar/zxing",
              "ours÷zbar ours÷zxing");
  for (const auto& [name, set] : sets) {
    std::vector<double> medians;
    for (const auto& times : set.milliseconds) medians.push_back(Median(times));
    char decoded[64];
    char times[64];
    std::snprintf(decoded, sizeof decoded, "%d/%d/%d of %d", set.decoded[0], set.decoded[1], set.decoded[2], set.total);
    std::snprintf(times, sizeof times, "%.2f/%.2f/%.2f", medians[0], medians[1], medians[2]);
    std::printf("%-26s %-24s %-30s %.2f      %.2f\n", name.c_str(), decoded, times,
                medians[1] > 0 ? medians[0] / medians[1] : 0, medians[2] > 0 ? medians[0] / medians[2] : 0);
  }
  std::fflush(stdout);
}

// One line per image: its set and file name, then the decoders that read it.
void PrintImageList(const std::vector<Sample>& samples, const std::vector<NamedDecoder>& decoders) {
  for (const Sample& sample : samples) {
    std::printf("%s/%s", sample.set.c_str(), sample.name.c_str());
    for (const NamedDecoder& decoder : decoders) {
      if (Reads(decoder.decode, sample)) std::printf(" %s", decoder.name);
    }
    std::printf("\n");
  }
}

// ---- Google Benchmark cases ------------------------------------------------------------------

void RegisterSetBenchmarks(const std::vector<Sample>& samples, const std::vector<NamedDecoder>& decoders) {
  std::map<std::string, std::vector<const Sample*>> sets;
  for (const Sample& sample : samples) sets[sample.set].push_back(&sample);
  for (const auto& [name, members] : sets) {
    for (const NamedDecoder& decoder : decoders) {
      benchmark::RegisterBenchmark(("decode/" + name + "/" + decoder.name).c_str(), [set = members,
                                                                                     decode = decoder.decode](
                                                                                        benchmark::State& state) {
        for (auto _ : state) {
          for (const Sample* sample : set) benchmark::DoNotOptimize(decode(sample->grey));
        }
        state.counters["images"] = static_cast<double>(set.size());
      })->Unit(benchmark::kMillisecond);
    }
  }
}

// A camera picture of a scene without a symbol, drawn here: broad shading, hard-edged shapes of
// every size (the edges the finder scan looks at) and sensor noise of up to `noise` grey levels
// either way. Strong noise shows finder-like texture, which the further attempts are spared;
// weak noise shows a few finders, and every further attempt looks at the picture.
GreyImage PhotoWithoutSymbol(int width, int height, int noise) {
  GreyImage grey;
  grey.width = width;
  grey.height = height;
  grey.pixels = editor_decoder::AllocateImage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::uint32_t random = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      random = random * 1664525U + 1013904223U;
      const double shade = 128 + 70 * std::sin(x / 700.0) * std::cos(y / 450.0);
      // Stripes and blocks whose widths change across the picture, as walls, text and foliage give.
      const bool block = (static_cast<int>(x / (20 + y / 60.0)) + static_cast<int>(y / (15 + x / 80.0))) % 3 == 0;
      const double texture = block ? -45 : 25;
      const int grain = static_cast<int>((random >> 24) % static_cast<std::uint32_t>(2 * noise + 1)) - noise;
      const int g = static_cast<int>(shade + texture) + grain;
      grey.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::clamp(g, 0, 255));
      grey.darkest = std::min(grey.darkest, std::clamp(g, 0, 255));
      grey.lightest = std::max(grey.lightest, std::clamp(g, 0, 255));
    }
  }
  return grey;
}

void RegisterNoSymbolBenchmarks(const std::vector<NamedDecoder>& decoders) {
  constexpr int kWidth = 4000;
  constexpr int kHeight = 3000;
  struct Kind {
    const char* name;
    int noise;
  } const kinds[] = {{"photo_4000x3000", 8}, {"quiet_photo_4000x3000", 2}};
  for (const Kind& kind : kinds) {
    const auto picture = std::make_shared<const GreyImage>(PhotoWithoutSymbol(kWidth, kHeight, kind.noise));
    for (const NamedDecoder& decoder : decoders) {
      benchmark::RegisterBenchmark((std::string("no_symbol/") + kind.name + "/" + decoder.name).c_str(),
                                   [picture, decode = decoder.decode](benchmark::State& state) {
                                     for (auto _ : state) benchmark::DoNotOptimize(decode(*picture));
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::vector<Sample> samples = LoadSamples(GLYPH_TESTDATA_DIR);
  if (samples.empty()) {
    std::fprintf(stderr, "bench_editor_decoder: no images under %s\n", GLYPH_TESTDATA_DIR);
    return 1;
  }
  const std::vector<NamedDecoder> decoders = Decoders();
  if (argc > 1 && std::string(argv[1]) == "--images") {
    PrintImageList(samples, decoders);
    return 0;
  }
  PrintTable(samples, decoders);
  RegisterSetBenchmarks(samples, decoders);
  RegisterNoSymbolBenchmarks(decoders);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
