// `glyph scan --frame` beside the reader itself: the same image file shown to `tagsprite` through
// the replay camera library and scanned by glyph must be read by both or by neither.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/reader_engine/frame_generator.h"
#include "tests/support/bmp24_file.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string kGlyph = std::string(GLYPH_BINARY_DIR) + "/tools/glyph/glyph";
const std::string kReader = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite";
const std::string kReplayLibrary = std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCameraReplay.so";
const std::string kText = "Name card 0312345678";
constexpr int kHeldFrames = 3;

// A 640 x 480 picture, four times the camera frame, of a symbol with modules of four pixels
// whose top left corner is at (left, top): one module a pixel once the picture is reduced.
std::vector<std::uint8_t> PictureOfSymbol(int left, int top) {
  constexpr int kWidth = 640, kHeight = 480, kModule = 4, kQuiet = 4;
  const auto symbol = test_frames::EncodeSymbol(kText, 3, symbol::kLevelM);
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(kWidth) * kHeight * 3, 235);
  if (!symbol) return {};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int column = (x - left) / kModule - kQuiet;
      const int row = (y - top) / kModule - kQuiet;
      const bool inside =
          x >= left && y >= top && column >= 0 && row >= 0 && column < symbol->size && row < symbol->size;
      if (inside && symbol->modules.at(column, row) != 0) {
        for (int c = 0; c < 3; ++c) bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3 + c] = 20;
      }
    }
  }
  return bgr;
}

// The picture as a BMP whose rows are stored top down (a negative height), which the project's
// readers take and GStreamer's BMP decoder does not.
void WriteTopDownBmp(const std::string& path, const std::vector<std::uint8_t>& bgr, int width, int height) {
  std::vector<std::uint8_t> flipped;
  for (int y = height - 1; y >= 0; --y) {
    const auto row = bgr.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
    flipped.insert(flipped.end(), row, row + width * 3);
  }
  std::vector<std::uint8_t> file = test_support::Bmp24FileBytes(flipped, width, height);
  const auto negative = static_cast<std::uint32_t>(-height);
  for (int i = 0; i < 4; ++i) file[22 + i] = static_cast<std::uint8_t>(negative >> (8 * i));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class CameraFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TAGSPRITE_CAMERA_LIBRARY", kReplayLibrary.c_str(), 1);
    ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "60", 1);
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
  }
  void TearDown() override {
    for (const char* name : {"TAGSPRITE_CAMERA_LIBRARY", "TAGSPRITE_REPLAY_INTERVAL_MS", "LC_ALL", "XDG_RUNTIME_DIR"}) {
      ::unsetenv(name);
    }
  }

  // Whether the reader acts on the picture held in front of its camera.
  bool ReaderReads(const std::string& name) {
    std::ofstream(folder_.path() / "run.txt") << name << ' ' << kHeldFrames << '\n';
    const test_support::ProgramResult run =
        test_support::RunProgram({kReader, "--headless", "--dry-run", "--source",
                                  "script:" + (folder_.path() / "run.txt").string(), "--answers", "cancel"});
    // 0 when a symbol was dispatched, 1 when none was.
    EXPECT_NE(run.out.find("dispatched="), std::string::npos) << run.out << run.err;
    return run.exitStatus == 0;
  }

  // How many of the held frames `glyph scan --frame --stream` reads, with `reduction` added.
  int GlyphReads(const std::string& file, const std::vector<std::string>& reduction) {
    std::vector<std::string> arguments{kGlyph, "scan", "--frame", "--stream"};
    arguments.insert(arguments.end(), reduction.begin(), reduction.end());
    arguments.insert(arguments.end(), kHeldFrames, file);
    return Count(test_support::RunProgram(arguments).out, "\ntext1=" + kText + "\n");
  }

  test_support::ScratchFolder folder_{"camera-frame"};
};

TEST_F(CameraFrameTest, GlyphReadsWhatTheReaderReads) {
  const struct {
    const char* name;
    int left, top;
    bool read;            // by the reader, and so by glyph
    bool subsampledRead;  // by glyph's own subsampling
  } cases[] = {
      // The modules fill whole 4 x 4 blocks: any reduction keeps them.
      {"on-blocks.bmp", 248, 164, true, true},
      // Each module straddles two blocks: one pixel of four keeps it sharp, GStreamer's scaling
      // blends it with its neighbours, and the reader finds it in the picture at its own size
      // (which glyph searches next, as the reader does).
      {"across-blocks.bmp", 246, 166, true, true},
  };
  for (const auto& c : cases) {
    const std::string file = (folder_.path() / c.name).string();
    ASSERT_TRUE(test_support::WriteBmp24(file, PictureOfSymbol(c.left, c.top), 640, 480));
    EXPECT_EQ(ReaderReads(c.name), c.read) << c.name;
    EXPECT_EQ(GlyphReads(file, {}) > 0, c.read) << c.name;
    EXPECT_EQ(GlyphReads(file, {"--frame-reduction", "camera"}) > 0, c.read) << c.name;
    EXPECT_EQ(GlyphReads(file, {"--frame-reduction", "subsample"}) > 0, c.subsampledRead) << c.name;
    // Standard input is copied to a file of its own, which the camera library then decodes.
    const test_support::ProgramResult piped = test_support::RunProgram({kGlyph, "scan", "--frame", "-"}, {}, file);
    EXPECT_EQ(piped.out.find("\ntext1=" + kText + "\n") != std::string::npos, c.read)
        << c.name << ": " << piped.out << piped.err;
  }
}

// The reader skips such a file; glyph says so rather than read a frame the reader never gets.
TEST_F(CameraFrameTest, AnImageTheCameraLibrarySkipsFailsWithTheReason) {
  const std::string file = (folder_.path() / "top-down.bmp").string();
  WriteTopDownBmp(file, PictureOfSymbol(248, 164), 640, 480);
  EXPECT_FALSE(ReaderReads("top-down.bmp"));
  const test_support::ProgramResult camera = test_support::RunProgram({kGlyph, "scan", "--frame", file});
  EXPECT_EQ(camera.exitStatus, 1);
  EXPECT_EQ(camera.out, "");
  EXPECT_EQ(camera.err, "camera: skipped " + file + ": GStreamer cannot decode it\nglyph scan: " + file +
                            ": the camera library does not deliver this image (--frame-reduction subsample "
                            "reduces it all the same)\n");
  const test_support::ProgramResult subsampled =
      test_support::RunProgram({kGlyph, "scan", "--frame", "--frame-reduction", "subsample", file});
  EXPECT_EQ(subsampled.exitStatus, 0) << subsampled.err;
  EXPECT_NE(subsampled.out.find("\ntext1=" + kText + "\n"), std::string::npos) << subsampled.out;
}

TEST_F(CameraFrameTest, TheReductionIsAFrameOption) {
  const std::string file = (folder_.path() / "symbol.bmp").string();
  ASSERT_TRUE(test_support::WriteBmp24(file, PictureOfSymbol(248, 164), 640, 480));
  const test_support::ProgramResult alone =
      test_support::RunProgram({kGlyph, "scan", "--frame-reduction", "camera", file});
  EXPECT_EQ(alone.exitStatus, 2);
  EXPECT_NE(alone.err.find("--frame-reduction needs --frame"), std::string::npos) << alone.err;
  const test_support::ProgramResult unknown =
      test_support::RunProgram({kGlyph, "scan", "--frame", "--frame-reduction", "nearest", file});
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_NE(unknown.err.find("--frame-reduction takes camera or subsample"), std::string::npos) << unknown.err;
}

}  // namespace
