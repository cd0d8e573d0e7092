// tagsprite --headless end to end: the built program, the replay library and generated frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "shell_test_support.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/support/bmp24_file.h"
#include "tests/support/gst_pipeline.h"
#include "tests/support/run_program.h"

namespace reader::test {
namespace {

const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite";

class HeadlessTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TAGSPRITE_CAMERA_LIBRARY", ReplayLibraryPath().c_str(), 1);
    ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "60", 1);
    WriteSymbol("first.bmp", "http://example.org/first");
    WriteSymbol("second.bmp", "TEL:0312345678");
  }
  void TearDown() override {
    ::unsetenv("TAGSPRITE_CAMERA_LIBRARY");
    ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
  }

  void WriteSymbol(const std::string& name, const std::string& text) {
    const auto symbol = test_frames::EncodeSymbol(text, 2, symbol::kLevelL);
    ASSERT_TRUE(symbol);
    ASSERT_TRUE(test_support::WriteBmp24((folder_.path() / name).string(), test_frames::RenderFrame(*symbol, {}),
                                         160, 120));
  }

  std::string Script(const std::string& text) {
    std::ofstream(folder_.path() / "run.txt") << text;
    return "script:" + (folder_.path() / "run.txt").string();
  }

  ScratchFolder folder_;
};

TEST_F(HeadlessTest, DispatchesEverySymbolShownAfterAnEmptyFrameAndEndsWithTheSource) {
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--source", Script("first.bmp 2\nblank 2\nsecond.bmp 5\n"), "--answers", "ok,cancel"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::size_t first = run.out.find("text1=http://example.org/first\n");
  const std::size_t second = run.out.find("type=1 hint=1\ntext1=0312345678\n");
  EXPECT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(second, std::string::npos) << run.out;
  EXPECT_LT(first, second);
  const std::size_t summary = run.out.rfind("dispatched=");
  ASSERT_NE(summary, std::string::npos) << run.out;
  EXPECT_GE(std::stoi(run.out.substr(summary + 11)), 2) << run.out;
}

TEST_F(HeadlessTest, StopsAfterTheFramesAsked) {
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--source", Script("first.bmp 40\n"), "--frames", "2"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("frames=2 dispatched=1\n"), std::string::npos) << run.out;
}

TEST_F(HeadlessTest, ExitStatusTellsNothingFoundFromFailures) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"--source", Script("blank 3\n")}, 1, ""},
      {{"--source", "script:/no/such/run.txt"}, 2, "Could not open camera"},
      {{"--frames", "0"}, 2, "--frames takes a positive number"},
      {{"--answers", "ok,maybe"}, 2, "--answers takes"},
      {{"--bogus"}, 2, "unknown or incomplete option --bogus"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {kProgram, "--headless"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const test_support::ProgramResult run = test_support::RunProgram(argv);
    EXPECT_EQ(run.exitStatus, c.status) << c.arguments.front();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// The symbol frame held for 0.6 seconds, written by GStreamer as motion-JPEG in AVI.
bool WriteHeldSymbolVideo(const std::string& image, const std::string& video) {
  return test_support::RunPipelineToEnd(
      "filesrc name=source ! gdkpixbufdec ! imagefreeze num-buffers=9 ! video/x-raw,framerate=15/1 ! "
      "videoconvert ! jpegenc ! avimux ! filesink name=sink",
      [&](GstBin* bin) {
        test_support::SetElementProperty(bin, "source", "location", image.c_str());
        test_support::SetElementProperty(bin, "sink", "location", video.c_str());
      });
}

TEST_F(HeadlessTest, TheGstreamerCameraReadsASymbolFromAVideoFileAndFromImages) {
  const std::string video = (folder_.path() / "held.avi").string();
  ASSERT_TRUE(WriteHeldSymbolVideo((folder_.path() / "first.bmp").string(), video));
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", GstLibraryPath().c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_FPS", "10", 1);
  const std::string images = "images:" + (folder_.path() / "*.bmp").string();
  for (const std::string& source : {"file:" + video, images}) {
    const test_support::ProgramResult run = test_support::RunProgram({kProgram, "--headless", "--source", source});
    EXPECT_EQ(run.exitStatus, 0) << source << "\n" << run.err;
    EXPECT_NE(run.out.find("text1=http://example.org/first\n"), std::string::npos) << source << "\n" << run.out;
  }
  ::unsetenv("TAGSPRITE_CAMERA_FPS");
}

TEST_F(HeadlessTest, AMissingCameraLibraryIsReported) {
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", FiveFunctionLibraryPath().c_str(), 1);
  const test_support::ProgramResult run = test_support::RunProgram({kProgram, "--headless"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.err.find("Camera_GetProperty"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace reader::test
