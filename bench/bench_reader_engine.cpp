// The reader's engine beside zbar and zxing-cpp on 160 x 120 camera frames: the synthetic reader
// frames and the photos as a 160 x 120 camera would show them; the earlier reader's engine in its
// own lines and columns.
//
// Every decoder reads the same frames; the peers get the engine's own grey of each frame. The
// engine runs as the reader runs it, with one work area reused from frame to frame, so its
// adaptation carries over. The table gives per set the frames each decoder read correctly (its
// text equals the manifest's), the median and 99th-percentile microseconds per frame, our median
// as a multiple of each peer's, and the engine's heap allocations per frame. A last line counts
// the frames the engine reads when the camera holds each one for three frames in a row. A table
// per QR Code version follows, on our own symbols rendered as the engine's decode-rate test
// renders them (24 angles, two scales, mild blur and noise). The Google Benchmark cases after it
// time one pass over each shared set per decoder. The card-code rows (card_code_rows.h) close
// the tables.
//
// With --frames it prints only one line per shared frame naming the decoders that read it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "card_code_rows.h"
#include "engine_frames.h"
#include "percentile.h"
#include "platform/text_codec.h"
#include "qr_peers.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "reader_lite/engine/lite_engine.h"
#include "reader_text/text_conversion.h"
#include "tools/glyph/scan_image_file.h"

namespace {

constexpr int kWidth = glyph_cli::kCameraFrameWidth;
constexpr int kHeight = glyph_cli::kCameraFrameHeight;
constexpr int kRepetitions = 5;
constexpr int kHeldFrames = 3;

using engine_frames::Frame;

// ---- Decoders --------------------------------------------------------------------------------

// The engine with its one work area; the classifier seam copies text1 into a fixed buffer, so
// that a decoded frame allocates nothing either.
class Engine {
 public:
  Engine() : block_(static_cast<std::size_t>(reader_engine::EngineWorkSize(kWidth, kHeight))) {}

  bool Decode(const Frame& frame) {
    text1_[0] = '\0';
    const reader_engine::ResultClassifier classifier{&Keep, text1_.data()};
    return reader_engine::EngineDecodeFrame(frame.bgr, block_, kWidth, kHeight, 24, classifier) == 1;
  }
  // The decoded text as the reader shows it (automatic character set).
  std::string Text() const {
    return platform::Utf16ToUtf8(reader_text::ConvertText(reader_text::kCharsetUnknown, text1_.data(), {}));
  }
  // Whether the decoded bytes give `expected` under one of the charsets: the symbol was read, even
  // where the automatic detection shows it in another charset than the peers.
  bool ReadsBytesOf(const std::string& expected) const {
    for (int charset : {reader_text::kCharsetUnknown, reader_text::kCharsetShiftJis, reader_text::kCharsetUtf8,
                        reader_text::kCharsetBig5, reader_text::kCharsetGb2312}) {
      if (platform::Utf16ToUtf8(reader_text::ConvertText(charset, text1_.data(), {})) == expected) return true;
    }
    return false;
  }
  void Reset() { std::fill(block_.begin(), block_.end(), std::uint8_t{0}); }

 private:
  static void Keep(void* record, reader_engine::EngineResult& result, std::int32_t) {
    std::copy(result.text1.begin(), result.text1.end(), static_cast<char*>(record));
  }

  std::vector<std::uint8_t> block_;
  std::array<char, reader_engine::kEngineTextSize> text1_{};
};

// The earlier reader's engine on the grey the earlier reader makes of the frame (the formula the
// peers' grey uses), its context kept from frame to frame as that reader keeps it.
class LiteEngine {
 public:
  bool Decode(const Frame& frame) {
    return reader_lite::LiteDecodeFrame(context_, frame.grey, kWidth, kHeight, reader_lite::kLiteReaderMode) == 1;
  }
  std::string Text() const {
    std::string bytes;
    for (const char16_t unit : context_.buffers->result.text1) {
      if (unit == 0) break;
      bytes.push_back(static_cast<char>(unit));
    }
    return platform::Utf16ToUtf8(reader_text::ConvertText(reader_text::kCharsetUnknown, bytes, {}));
  }

 private:
  reader_lite::LiteEngineContext context_;
};

// The peers read the engine's own grey of the frame.
class ZbarDecoder {
 public:
  std::optional<std::string> operator()(const Frame& frame) const {
    return reader_.Read(frame.grey.data(), kWidth, kHeight);
  }

 private:
  ZbarQrReader reader_;
};

std::optional<std::string> DecodeZxing(const Frame& frame) { return ZxingReadQr(frame.grey.data(), kWidth, kHeight); }

// ---- The table -------------------------------------------------------------------------------

struct Figures {
  int decoded = 0;
  std::vector<double> microseconds;  // per frame, median of the repetitions
};

template <typename Decode>
Figures Measure(const std::vector<const Frame*>& frames, Decode&& decode) {
  Figures figures;
  for (const Frame* frame : frames) {
    std::vector<double> times;
    bool correct = false;
    for (int r = 0; r < kRepetitions; ++r) {
      const auto start = std::chrono::steady_clock::now();
      const std::optional<std::string> text = decode(*frame);
      times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      if (r == 0) correct = text && *text == frame->expected;
    }
    figures.decoded += correct ? 1 : 0;
    figures.microseconds.push_back(Percentile(times, 0.5));
  }
  return figures;
}

// An engine's figures with its heap allocations counted during the decode calls only; the
// engine has read one frame before, so buffers made on a first frame are not counted.
template <typename AnEngine>
Figures MeasureEngine(const std::vector<const Frame*>& frames, AnEngine& engine, double& allocationsPerFrame) {
  std::size_t allocations = 0;
  if (!frames.empty()) engine.Decode(*frames.front());
  Figures figures = Measure(frames, [&](const Frame& frame) -> std::optional<std::string> {
    const std::size_t before = HeapAllocationCount();
    const bool decoded = engine.Decode(frame);
    allocations += HeapAllocationCount() - before;
    if (!decoded) return std::nullopt;
    return engine.Text();
  });
  allocationsPerFrame = static_cast<double>(allocations) / static_cast<double>(frames.size() * kRepetitions);
  return figures;
}

void PrintSet(const std::string& name, const std::vector<const Frame*>& frames) {
  Engine engine;
  double allocations = 0;
  const Figures ours = MeasureEngine(frames, engine, allocations);
  LiteEngine lite;
  double liteAllocations = 0;
  const Figures earlier = MeasureEngine(frames, lite, liteAllocations);
  const ZbarDecoder zbar;
  const Figures peers[] = {Measure(frames, std::cref(zbar)), Measure(frames, DecodeZxing)};
  const char* peerNames[] = {"zbar", "zxing-cpp"};
  const double ourMedian = Percentile(ours.microseconds, 0.5);
  std::printf("%s (%zu frames)\n", name.c_str(), frames.size());
  std::printf("  %-10s decoded %3d  median %8.1f us  p99 %8.1f us  allocations/frame %.2f\n", "engine", ours.decoded,
              ourMedian, Percentile(ours.microseconds, 0.99), allocations);
  const double earlierMedian = Percentile(earlier.microseconds, 0.5);
  std::printf(
      "  %-10s decoded %3d  median %8.1f us  p99 %8.1f us  allocations/frame %.2f  engine median / lite median %.2f\n",
      "lite", earlier.decoded, earlierMedian, Percentile(earlier.microseconds, 0.99), liteAllocations,
      earlierMedian > 0 ? ourMedian / earlierMedian : 0);
  for (std::size_t p = 0; p < 2; ++p) {
    const double median = Percentile(peers[p].microseconds, 0.5);
    std::printf("  %-10s decoded %3d  median %8.1f us  p99 %8.1f us  engine median / peer median %.2f\n", peerNames[p],
                peers[p].decoded, median, Percentile(peers[p].microseconds, 0.99), median > 0 ? ourMedian / median : 0);
  }
  int readBytes = 0;
  for (const Frame* frame : frames) readBytes += engine.Decode(*frame) && engine.ReadsBytesOf(frame->expected) ? 1 : 0;
  std::printf("  engine, a second pass, decoded bytes that give the text in some charset: %d\n", readBytes);
  int held = 0;
  for (const Frame* frame : frames) {
    Engine fresh;
    bool correct = false;
    for (int i = 0; i < kHeldFrames && !correct; ++i) correct = fresh.Decode(*frame) && fresh.Text() == frame->expected;
    held += correct ? 1 : 0;
  }
  std::printf("  engine, each frame held for %d frames on a fresh work area: decoded %d\n", kHeldFrames, held);
  std::fflush(stdout);
}

// Frames decoded per version: the engine on a fresh work area per frame, the same with each frame
// held for kHeldFrames frames, and the peers.
void PrintVersionTable() {
  std::printf("our symbols at 160 x 120, 48 frames per version (level M; 24 angles x 2 scales, blur 0.5, noise 3)\n");
  std::printf("  version  engine  engine held %d  zbar  zxing-cpp  lite  lite held %d\n", kHeldFrames, kHeldFrames);
  const ZbarDecoder zbar;
  int totals[6] = {0, 0, 0, 0, 0, 0};
  for (int version = 1; version <= 13; ++version) {
    int counts[6] = {0, 0, 0, 0, 0, 0};
    for (const Frame& frame : engine_frames::GeneratedFrames(version)) {
      Engine engine;
      bool first = engine.Decode(frame) && engine.Text() == frame.expected;
      bool held = first;
      for (int i = 1; i < kHeldFrames && !held; ++i) held = engine.Decode(frame) && engine.Text() == frame.expected;
      counts[0] += first ? 1 : 0;
      counts[1] += held ? 1 : 0;
      counts[2] += zbar(frame) == frame.expected ? 1 : 0;
      counts[3] += DecodeZxing(frame) == frame.expected ? 1 : 0;
      LiteEngine lite;
      const bool liteFirst = lite.Decode(frame) && lite.Text() == frame.expected;
      bool liteHeld = liteFirst;
      for (int i = 1; i < kHeldFrames && !liteHeld; ++i) liteHeld = lite.Decode(frame) && lite.Text() == frame.expected;
      counts[4] += liteFirst ? 1 : 0;
      counts[5] += liteHeld ? 1 : 0;
    }
    std::printf("  %7d  %6d  %13d  %4d  %9d  %4d  %11d\n", version, counts[0], counts[1], counts[2], counts[3],
                counts[4], counts[5]);
    for (int i = 0; i < 6; ++i) totals[i] += counts[i];
  }
  std::printf("  %7s  %6d  %13d  %4d  %9d  %4d  %11d\n", "all", totals[0], totals[1], totals[2], totals[3], totals[4],
              totals[5]);
  std::fflush(stdout);
}

// One line per shared frame: the engine's microseconds on it, and which decoders show its text ("engine",
// "engine-bytes" where only the charset detection stands between the engine and the text, "zbar", "zxing-cpp"), on one
// work area per set as in the table.
void PrintFrameList(const std::map<std::string, std::vector<const Frame*>>& sets) {
  const ZbarDecoder zbar;
  for (const auto& [name, members] : sets) {
    Engine engine;
    for (const Frame* frame : members) {
      const auto start = std::chrono::steady_clock::now();
      const bool decoded = engine.Decode(*frame);
      const double microseconds =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      const bool text = decoded && engine.Text() == frame->expected;
      const bool bytes = decoded && !text && engine.ReadsBytesOf(frame->expected);
      std::printf("%s/%s %7.0f us %s%s%s%s\n", name.c_str(), frame->name.c_str(), microseconds, text ? " engine" : "",
                  bytes ? " engine-bytes" : "", zbar(*frame) == frame->expected ? " zbar" : "",
                  DecodeZxing(*frame) == frame->expected ? " zxing-cpp" : "");
    }
  }
}

std::map<std::string, std::vector<const Frame*>> BySet(const std::vector<Frame>& frames) {
  std::map<std::string, std::vector<const Frame*>> sets;
  for (const Frame& frame : frames) sets[frame.set].push_back(&frame);
  return sets;
}

// ---- Google Benchmark cases ------------------------------------------------------------------

void RegisterSetBenchmarks(const std::map<std::string, std::vector<const Frame*>>& sets) {
  for (const auto& [name, members] : sets) {
    benchmark::RegisterBenchmark(("frames/" + name + "/engine").c_str(), [members](benchmark::State& state) {
      Engine engine;
      std::size_t allocations = 0;
      for (auto _ : state) {
        const std::size_t before = HeapAllocationCount();
        for (const Frame* frame : members) benchmark::DoNotOptimize(engine.Decode(*frame));
        allocations += HeapAllocationCount() - before;
      }
      state.counters["frames"] = static_cast<double>(members.size());
      state.counters["allocs/frame"] = benchmark::Counter(
          static_cast<double>(allocations) / static_cast<double>(members.size()), benchmark::Counter::kAvgIterations);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("frames/" + name + "/lite").c_str(), [members](benchmark::State& state) {
      LiteEngine lite;
      for (auto _ : state) {
        for (const Frame* frame : members) benchmark::DoNotOptimize(lite.Decode(*frame));
      }
      state.counters["frames"] = static_cast<double>(members.size());
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("frames/" + name + "/zbar").c_str(), [members](benchmark::State& state) {
      const ZbarDecoder zbar;
      for (auto _ : state) {
        for (const Frame* frame : members) benchmark::DoNotOptimize(zbar(*frame));
      }
      state.counters["frames"] = static_cast<double>(members.size());
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("frames/" + name + "/zxing-cpp").c_str(), [members](benchmark::State& state) {
      for (auto _ : state) {
        for (const Frame* frame : members) benchmark::DoNotOptimize(DecodeZxing(*frame));
      }
      state.counters["frames"] = static_cast<double>(members.size());
    })->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::vector<Frame> frames = engine_frames::LoadSharedFrames(GLYPH_TESTDATA_DIR);
  if (frames.empty()) {
    std::fprintf(stderr, "bench_reader_engine: no frames under %s\n", GLYPH_TESTDATA_DIR);
    return 1;
  }
  const auto sets = BySet(frames);
  if (argc > 1 && std::string(argv[1]) == "--frames") {
    PrintFrameList(sets);
    return 0;
  }
  for (const auto& [name, members] : sets) PrintSet(name, members);
  PrintVersionTable();
  bench_cards::PrintCardCodeTable();
  RegisterSetBenchmarks(sets);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
