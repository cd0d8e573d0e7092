// What a desktop webcam shows the reader: clips of our symbols, libqrencode's and the shared
// photos, held small and large in 640 x 480 and 1280 x 720 views while they slide, shake, turn,
// come into focus or out of the dark (webcam_clips.h). Each frame goes through the camera
// library's scaling to the 160 x 120 preview (webcam_camera_path.h), and four readers take it in
// the same run:
//   design     the engine on the preview (the design's path, then the engine's further attempts),
//              one work area for the clip, as the decode thread runs it;
//   full-size  the same, and where it misses, the decode thread's attempt on the full-size grey;
//   zbar       zbar on the full-size grey (what zbarcam reads);
//   zxing      zxing-cpp on the full-size grey (what a scanner built on it reads).
// The tables give per view and size class of the symbol (its side over the view's height) the
// share of clips each reader read with the right text, the median frames from the symbol's first
// whole appearance to its first read (of the clips it read; 15 frames a second), and the median
// and 99th-percentile milliseconds per frame; then the reads per scene, the heap
// allocations per frame of the two engine readers and the frames read with a wrong text.
//
// --quick takes every third clip; --clips prints a line per clip with each reader's first read.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "percentile.h"
#include "platform/text_codec.h"
#include "qr_peers.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#if __has_include("reader_engine/full_size_search.h")
#include "reader_engine/full_size_search.h"
#define GLYPH_HAS_FULL_SIZE_ATTEMPT 1
#else
#define GLYPH_HAS_FULL_SIZE_ATTEMPT 0
#endif
#include "reader_text/text_conversion.h"
#include "webcam_camera_path.h"
#include "webcam_clips.h"
#include "webcam_pictures.h"

namespace webcam_bench {
namespace {

struct SizeClass {
  double low;
  double high;
  const char* name;
};
constexpr SizeClass kSizeClasses[] = {
    {0.05, 0.10, "5-10%"}, {0.10, 0.20, "10-20%"}, {0.20, 0.40, "20-40%"}, {0.40, 0.60, "40-60%"}};
constexpr View kViews[] = {{640, 480}, {1280, 720}};
constexpr int kQuickStride = 3;
constexpr std::size_t kShownTextBytes = 40;

// The first bytes of a text on one line.
std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text.substr(0, kShownTextBytes)) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
  return shown;
}

// ---- Readers ---------------------------------------------------------------------------------

// The engine on the preview with the clip's one work area; the classifier seam keeps text1.
class DesignReader {
 public:
  DesignReader() : workArea_(static_cast<std::size_t>(reader_engine::EngineWorkSize(kPreviewWidth, kPreviewHeight))) {}

  bool Decode(const std::vector<std::uint8_t>& preview) {
    text1_[0] = '\0';
    const reader_engine::ResultClassifier classifier{&Keep, text1_.data()};
    return reader_engine::EngineDecodeFrame(preview, workArea_, kPreviewWidth, kPreviewHeight, 24, classifier) == 1;
  }
  // The decoded text as the reader shows it (automatic character set).
  std::string Text() const {
    return platform::Utf16ToUtf8(reader_text::ConvertText(reader_text::kCharsetUnknown, text1_.data(), {}));
  }

 protected:
  static void Keep(void* record, reader_engine::EngineResult& result, std::int32_t) {
    std::copy(result.text1.begin(), result.text1.end(), static_cast<char*>(record));
  }
  std::array<char, reader_engine::kEngineTextSize> text1_{};

 private:
  std::vector<std::uint8_t> workArea_;
};

// The design's path first; where it misses, the full-size grey, as the decode thread tries it
// (its block sized once for the view).
class FullSizeReader : public DesignReader {
 public:
  FullSizeReader(int width, int height) : width_(width), height_(height), block_(FullSizeBlockBytes(width, height)) {}

  bool Decode(const std::vector<std::uint8_t>& preview, const std::vector<std::uint8_t>& grey) {
    return DesignReader::Decode(preview) || DecodeFullSize(grey);
  }

 private:
#if GLYPH_HAS_FULL_SIZE_ATTEMPT
  static std::size_t FullSizeBlockBytes(int width, int height) {
    return reader_engine::FullSizeWorkSize(width, height);
  }
  bool DecodeFullSize(const std::vector<std::uint8_t>& grey) {
    text1_[0] = '\0';
    const reader_engine::ResultClassifier classifier{&Keep, text1_.data()};
    return reader_engine::EngineDecodeFullSize(grey, width_, height_, block_, classifier) == 1;
  }
#else
  // Hook for the full-size attempt where the engine has none: this reader then reads what the
  // design's path reads, and the tables say so.
  static std::size_t FullSizeBlockBytes(int, int) { return 0; }
  bool DecodeFullSize(const std::vector<std::uint8_t>&) { return false; }
#endif

  int width_;
  int height_;
  std::vector<std::uint8_t> block_;
};

// ---- Figures ---------------------------------------------------------------------------------

enum ReaderIndex { kDesign, kFullSize, kZbar, kZxing, kReaderCount };
constexpr const char* kReaderNames[kReaderCount] = {"design", "full-size", "zbar", "zxing"};

struct ReaderFigures {
  int clips = 0;
  int clipsRead = 0;
  std::vector<double> framesToRead;
  std::vector<double> milliseconds;
  int wrongFrames = 0;
};

using CellFigures = std::array<ReaderFigures, kReaderCount>;

struct AllocationFigures {
  std::size_t frames = 0;
  std::size_t allocations = 0;
  std::size_t worstFrame = 0;

  void Add(std::size_t count) {
    ++frames;
    allocations += count;
    worstFrame = std::max(worstFrame, count);
  }
};

// One reader's outcome on one clip.
struct ClipOutcome {
  std::optional<int> firstRead;
  int wrongFrames = 0;
  std::string firstWrongText;
  std::vector<double> milliseconds;
};

// Times `read` (which returns the text read, if any) and notes a right or wrong text.
template <typename Read>
void ReadFrame(ClipOutcome& outcome, int frame, const std::string& expected, const Read& read) {
  const auto start = std::chrono::steady_clock::now();
  const std::optional<std::string> text = read();
  outcome.milliseconds.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  if (!text) return;
  if (*text != expected) {
    if (outcome.wrongFrames++ == 0) outcome.firstWrongText = *text;
  } else if (!outcome.firstRead) {
    outcome.firstRead = frame;
  }
}

void AddOutcome(ReaderFigures& figures, const ClipOutcome& outcome, int appearance) {
  ++figures.clips;
  figures.wrongFrames += outcome.wrongFrames;
  figures.milliseconds.insert(figures.milliseconds.end(), outcome.milliseconds.begin(), outcome.milliseconds.end());
  if (!outcome.firstRead) return;
  ++figures.clipsRead;
  figures.framesToRead.push_back(std::max(0, *outcome.firstRead - appearance));
}

struct RunFigures {
  std::array<std::array<CellFigures, std::size(kSizeClasses)>, std::size(kViews)> cells{};
  std::array<CellFigures, std::size(kScenes)> scenes{};
  AllocationFigures designAllocations;
  AllocationFigures fullSizeAllocations;
  int clipsWithoutAppearance = 0;
  std::vector<std::string> wrongReads;  // "reader: picture, frames"
};

// ---- Clips -----------------------------------------------------------------------------------

struct PlannedClip {
  ClipSpec spec;
  std::size_t viewIndex;
  std::size_t sizeClass;
  std::size_t sceneIndex;
};

// Every view, size class and scene with one of our symbols, one of libqrencode's and one photo,
// the versions and photos taken in turn and the size spread over the class.
std::vector<PlannedClip> PlanClips(const std::vector<std::vector<SymbolPicture>>& kinds) {
  std::vector<PlannedClip> clips;
  std::array<std::size_t, 3> next{};
  std::uint32_t seed = 1;
  for (std::size_t view = 0; view < std::size(kViews); ++view) {
    for (std::size_t size = 0; size < std::size(kSizeClasses); ++size) {
      for (std::size_t scene = 0; scene < std::size(kScenes); ++scene) {
        for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
          if (kinds[kind].empty()) continue;
          const SymbolPicture& picture = kinds[kind][next[kind]++ % kinds[kind].size()];
          const SizeClass& sizes = kSizeClasses[size];
          const double spread = std::fmod(
              0.37 * static_cast<double>(kind) + 0.61 * static_cast<double>(scene) + 0.23 * static_cast<double>(view),
              1.0);
          const double share = sizes.low * std::pow(sizes.high / sizes.low, spread);
          const bool textured = (scene + kind + view) % 2 == 1;
          clips.push_back({{&picture, kViews[view], share, kScenes[scene], textured, seed++}, view, size, scene});
        }
      }
    }
  }
  return clips;
}

class ClipRunner {
 public:
  ClipRunner(RunFigures& figures, bool listClips) : figures_(figures), listClips_(listClips) {}

  void Run(const PlannedClip& clip, CameraScalingPath& camera) {
    const View view = clip.spec.view;
    const std::string& expected = clip.spec.picture->expected;
    ClipRenderer renderer(clip.spec);
    std::optional<int> appearance;
    DesignReader design;
    FullSizeReader fullSize(view.width, view.height);
    std::array<ClipOutcome, kReaderCount> outcomes;
    grey_.resize(static_cast<std::size_t>(view.width) * view.height);
    for (int frame = 0; frame < kClipFrames; ++frame) {
      if (!appearance && renderer.SymbolInView(frame)) appearance = frame;
      renderer.Render(frame, grey_);
      if (!camera.Preview(grey_, preview_)) continue;
      ReadFrame(outcomes[kDesign], frame, expected, [&] {
        return Counted(figures_.designAllocations, [&] { return design.Decode(preview_); })
                   ? std::optional(design.Text())
                   : std::nullopt;
      });
      ReadFrame(outcomes[kFullSize], frame, expected, [&] {
        return Counted(figures_.fullSizeAllocations, [&] { return fullSize.Decode(preview_, grey_); })
                   ? std::optional(fullSize.Text())
                   : std::nullopt;
      });
      ReadFrame(outcomes[kZbar], frame, expected, [&] { return zbar_.Read(grey_.data(), view.width, view.height); });
      ReadFrame(outcomes[kZxing], frame, expected, [&] { return ZxingReadQr(grey_.data(), view.width, view.height); });
    }
    if (!appearance) {
      ++figures_.clipsWithoutAppearance;
      return;
    }
    if (listClips_) ListClip(clip, outcomes, *appearance);
    for (std::size_t reader = 0; reader < kReaderCount; ++reader) {
      const ClipOutcome& outcome = outcomes[reader];
      AddOutcome(figures_.cells[clip.viewIndex][clip.sizeClass][reader], outcome, *appearance);
      AddOutcome(figures_.scenes[clip.sceneIndex][reader], outcome, *appearance);
      if (outcome.wrongFrames > 0) {
        figures_.wrongReads.push_back(std::string(kReaderNames[reader]) + ": " + clip.spec.picture->source + ", " +
                                      std::to_string(outcome.wrongFrames) + " frames, \"" +
                                      Shown(outcome.firstWrongText) + "\" for \"" + Shown(expected) + "\"");
      }
    }
  }

 private:
  // The engine call's heap allocations; the text is made after the count.
  template <typename Decode>
  static bool Counted(AllocationFigures& figures, const Decode& decode) {
    const std::size_t before = HeapAllocationCount();
    const bool decoded = decode();
    figures.Add(HeapAllocationCount() - before);
    return decoded;
  }

  static void ListClip(const PlannedClip& clip, const std::array<ClipOutcome, kReaderCount>& outcomes, int appearance) {
    std::printf("%4dx%-4d %4.1f%% %-8s %-8s %-26s from %2d:", clip.spec.view.width, clip.spec.view.height,
                100 * clip.spec.heightShare, clip.spec.scene.name, clip.spec.textured ? "textured" : "plain",
                clip.spec.picture->source.c_str(), appearance);
    for (std::size_t reader = 0; reader < kReaderCount; ++reader) {
      if (outcomes[reader].firstRead) {
        std::printf(" %s %2d", kReaderNames[reader], *outcomes[reader].firstRead);
      } else {
        std::printf(" %s --", kReaderNames[reader]);
      }
    }
    std::printf("\n");
  }

  RunFigures& figures_;
  bool listClips_;
  ZbarQrReader zbar_;
  std::vector<std::uint8_t> grey_;
  std::vector<std::uint8_t> preview_;
};

// ---- Tables ----------------------------------------------------------------------------------

std::string Share(const ReaderFigures& figures) {
  char text[32];
  std::snprintf(text, sizeof text, "%3d%% %2d/%-2d", figures.clips == 0 ? 0 : 100 * figures.clipsRead / figures.clips,
                figures.clipsRead, figures.clips);
  return text;
}

void PrintReaderHeader(const char* first, const char* columns) {
  std::printf("%-16s", first);
  for (const char* name : kReaderNames) std::printf(" | %-*s", static_cast<int>(std::strlen(columns)), name);
  std::printf("\n%-16s", "");
  for (int i = 0; i < kReaderCount; ++i) std::printf(" | %s", columns);
  std::printf("\n");
}

void PrintReadRow(const CellFigures& cell) {
  for (const ReaderFigures& reader : cell) {
    std::printf(" | %s %6.0f", Share(reader).c_str(), Percentile(reader.framesToRead, 0.5));
  }
  std::printf("\n");
}

void PrintReadTable(const RunFigures& figures) {
  std::printf(
      "\nClips read (right text) and median frames from the first whole appearance to the first read"
      " (%d a second)\n",
      kFramesPerSecond);
  PrintReaderHeader("view / size", "read        frames");
  for (std::size_t view = 0; view < std::size(kViews); ++view) {
    for (std::size_t size = 0; size < std::size(kSizeClasses); ++size) {
      std::printf("%4dx%-4d %-6s", kViews[view].width, kViews[view].height, kSizeClasses[size].name);
      PrintReadRow(figures.cells[view][size]);
    }
  }
}

void PrintTimeTable(const RunFigures& figures) {
  std::printf("\nMilliseconds per frame, median and 99th percentile\n");
  PrintReaderHeader("view / size", "median    p99");
  for (std::size_t view = 0; view < std::size(kViews); ++view) {
    for (std::size_t size = 0; size < std::size(kSizeClasses); ++size) {
      std::printf("%4dx%-4d %-6s", kViews[view].width, kViews[view].height, kSizeClasses[size].name);
      for (const ReaderFigures& reader : figures.cells[view][size]) {
        std::printf(" | %6.2f %6.2f", Percentile(reader.milliseconds, 0.5), Percentile(reader.milliseconds, 0.99));
      }
      std::printf("\n");
    }
  }
}

void PrintSceneTable(const RunFigures& figures) {
  std::printf("\nThe same per scene (all views and sizes)\n");
  PrintReaderHeader("scene", "read        frames");
  for (std::size_t scene = 0; scene < std::size(kScenes); ++scene) {
    std::printf("%-16s", kScenes[scene].name);
    PrintReadRow(figures.scenes[scene]);
  }
}

void PrintFooter(const RunFigures& figures) {
  const auto perFrame = [](const AllocationFigures& a) {
    return a.frames == 0 ? 0.0 : static_cast<double>(a.allocations) / static_cast<double>(a.frames);
  };
  std::printf("\nHeap allocations per frame: design %.2f (worst frame %zu), full-size %.2f (worst frame %zu)\n",
              perFrame(figures.designAllocations), figures.designAllocations.worstFrame,
              perFrame(figures.fullSizeAllocations), figures.fullSizeAllocations.worstFrame);
  std::printf("Frames read with a wrong text:");
  for (int reader = 0; reader < kReaderCount; ++reader) {
    int wrong = 0;
    for (const CellFigures& scene : figures.scenes) wrong += scene[static_cast<std::size_t>(reader)].wrongFrames;
    std::printf(" %s %d", kReaderNames[reader], wrong);
  }
  std::printf("\n");
  for (const std::string& line : figures.wrongReads) std::printf("  wrong text, %s\n", line.c_str());
  std::printf("Clips whose symbol never stood whole in the view (left out): %d\n", figures.clipsWithoutAppearance);
}

}  // namespace
}  // namespace webcam_bench

int main(int argc, char** argv) {
  using namespace webcam_bench;
  const auto given = [&](const char* option) {
    return std::any_of(argv + 1, argv + argc, [&](const char* argument) { return std::strcmp(argument, option) == 0; });
  };
  const bool quick = given("--quick");
  const std::vector<std::vector<SymbolPicture>> kinds = {OurSymbols(), QrencodeSymbols(),
                                                         SharedPhotos(GLYPH_TESTDATA_DIR)};
  std::printf("Full-size attempt: %s\n", GLYPH_HAS_FULL_SIZE_ATTEMPT ? "reader_engine::EngineDecodeFullSize"
                                                                     : "not in this engine (full-size = design)");
  std::printf("Pictures: %zu of ours, %zu of libqrencode, %zu photos placed by zxing-cpp; %d frames a clip at %d fps\n",
              kinds[0].size(), kinds[1].size(), kinds[2].size(), kClipFrames, kFramesPerSecond);
  const std::vector<PlannedClip> clips = PlanClips(kinds);
  RunFigures figures;
  ClipRunner runner(figures, given("--clips"));
  std::vector<std::unique_ptr<CameraScalingPath>> cameras;
  for (const View view : kViews)
    cameras.push_back(std::make_unique<CameraScalingPath>(view.width, view.height, kFramesPerSecond));
  for (const auto& camera : cameras) {
    if (!camera->ready()) {
      std::fprintf(stderr, "bench_webcam_reading: the GStreamer scaling path cannot start\n");
      return 1;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  int run = 0;
  for (std::size_t i = 0; i < clips.size(); i += quick ? kQuickStride : 1) {
    runner.Run(clips[i], *cameras[clips[i].viewIndex]);
    ++run;
  }
  std::printf("Clips: %d in %.0f s\n", run,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  PrintReadTable(figures);
  PrintTimeTable(figures);
  PrintSceneTable(figures);
  PrintFooter(figures);
  return 0;
}
