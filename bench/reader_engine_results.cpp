// Prints what the reader's engine makes of camera frames, one line per call, so that two builds
// can be compared: a change to the engine's further attempts must leave the design's own path as
// it was.
//
//   reader_engine_results sets               the shared frame sets, one work area per set in
//                                            manifest order, then our own frames of versions
//                                            1-13, each held for three calls on a fresh area
//   reader_engine_results stream FILE.pgm... the 160 x 120 grey files in order on one work area
//   reader_engine_results dump SET NAME OUT  writes that frame's grey as a PGM file
//   reader_engine_results compare OLD NEW    checks that NEW keeps every line of OLD: the same
//                                            persistent values after every call, and the same
//                                            result wherever OLD read a symbol; lists the calls
//                                            that NEW reads and OLD did not
//
// A line is what test_frames::DescribeEngineCall makes of a call.

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine_frames.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "tests/reader_engine/engine_call_line.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/reader_engine/pgm_frames.h"

namespace {

constexpr int kWidth = test_frames::kFrameWidth;
constexpr int kHeight = test_frames::kFrameHeight;
constexpr int kHeldCalls = 3;

// One work area read frame after frame, as the reader reads a stream.
class Stream {
 public:
  Stream() : block_(static_cast<std::size_t>(reader_engine::EngineWorkSize(kWidth, kHeight))) {}

  void Print(const std::string& set, const std::string& name, int call, const std::vector<std::uint8_t>& grey) {
    test_frames::KeptResult kept;
    const std::int32_t code =
        reader_engine::EngineDecodeFrame(grey, block_, kWidth, kHeight, 8, test_frames::KeepingClassifier(kept));
    std::printf("%s\n", test_frames::DescribeEngineCall(set, name, call, block_, code, kept).c_str());
  }

 private:
  std::vector<std::uint8_t> block_;
};

int PrintSets() {
  const std::vector<engine_frames::Frame> frames = engine_frames::LoadSharedFrames(GLYPH_TESTDATA_DIR);
  if (frames.empty()) {
    std::fprintf(stderr, "reader_engine_results: no frames under %s\n", GLYPH_TESTDATA_DIR);
    return 1;
  }
  std::optional<Stream> stream;
  std::string set;
  for (const engine_frames::Frame& frame : frames) {
    if (frame.set != set) stream.emplace(), set = frame.set;
    stream->Print(frame.set, frame.name, 0, frame.grey);
  }
  for (int version = 1; version <= 13; ++version) {
    for (const engine_frames::Frame& frame : engine_frames::GeneratedFrames(version)) {
      Stream held;
      for (int call = 0; call < kHeldCalls; ++call) held.Print(frame.set, frame.name, call, frame.grey);
    }
  }
  return 0;
}

int PrintStream(int count, char** files) {
  Stream stream;
  for (int i = 0; i < count; ++i) {
    const std::optional<std::vector<std::uint8_t>> grey = test_frames::ReadPgmFrame(files[i]);
    if (!grey) {
      std::fprintf(stderr, "reader_engine_results: %s is not a 160 x 120 PGM file\n", files[i]);
      return 1;
    }
    stream.Print("stream", std::filesystem::path(files[i]).filename().string(), i, *grey);
  }
  return 0;
}

int Dump(const std::string& set, const std::string& name, const std::string& out) {
  std::vector<engine_frames::Frame> frames = engine_frames::LoadSharedFrames(GLYPH_TESTDATA_DIR);
  for (int version = 1; version <= 13; ++version) {
    for (auto& frame : engine_frames::GeneratedFrames(version)) frames.push_back(std::move(frame));
  }
  for (const engine_frames::Frame& frame : frames) {
    if (frame.set == set && frame.name == name) return test_frames::WritePgmFrame(out, frame.grey) ? 0 : 1;
  }
  std::fprintf(stderr, "reader_engine_results: no frame %s %s\n", set.c_str(), name.c_str());
  return 1;
}

std::vector<std::string> Lines(const char* file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int Compare(const char* oldFile, const char* newFile) {
  const std::vector<std::string> before = Lines(oldFile);
  const std::vector<std::string> after = Lines(newFile);
  if (before.size() != after.size() || before.empty()) {
    std::printf("different numbers of lines: %zu and %zu\n", before.size(), after.size());
    return 1;
  }
  int changed = 0;
  int newlyRead = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!test_frames::KeepsDesignCall(before[i], after[i])) {
      std::printf("changed: %s\n    now: %s\n", before[i].c_str(), after[i].c_str());
      ++changed;
    } else if (after[i] != before[i]) {
      ++newlyRead;
      std::printf("newly read: %s\n", after[i].substr(0, after[i].find("\tstate")).c_str());
    }
  }
  std::printf("%zu calls: %d changed, %d newly read\n", before.size(), changed, newlyRead);
  return changed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "sets" && argc == 2) return PrintSets();
  if (mode == "stream" && argc > 2) return PrintStream(argc - 2, argv + 2);
  if (mode == "dump" && argc == 5) return Dump(argv[2], argv[3], argv[4]);
  if (mode == "compare" && argc == 4) return Compare(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: reader_engine_results sets | stream FILE.pgm... | dump SET NAME OUT.pgm | compare OLD NEW\n");
  return 2;
}
