// tagsprite-lite --headless end to end: the built program, the replay camera library and
// generated frames; a dry run prints what the dispatcher would start.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "reader_engine/frame_generator.h"
#include "support/bmp24_file.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace reader_lite {
namespace {

// The built program is run against the replay camera library, and its exit status and printed
// lines are checked. For each test the fixture puts two symbol pictures into a scratch folder and
// sets the environment that the program inherits. A test then names a picture in a script, passes
// that as the source and searches the output. The environment has to be set before RunProgram,
// because a running program does not see later changes.
const std::string kProgram = std::string(GLYPH_BINARY_DIR) + "/bin/tagsprite-lite";
const std::string kReplayLibrary = std::string(GLYPH_BINARY_DIR) + "/bin/libOrvikCameraReplay.so";

class LiteHeadlessTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TAGSPRITE_CAMERA_LIBRARY", kReplayLibrary.c_str(), 1);
    ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "60", 1);
    ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    WriteSymbol("web.bmp", "http://example.org/lite");
    WriteSymbol("tel.bmp", "tel:0312345678");
  }
  // The variables belong to the whole test process, so they are removed here lest later tests
  // inherit them. This also clears the missing library path that one test sets.
  void TearDown() override {
    ::unsetenv("TAGSPRITE_CAMERA_LIBRARY");
    ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
    ::unsetenv("XDG_RUNTIME_DIR");
  }

  // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function, and
  // SetUp carries on with the next picture.
  void WriteSymbol(const std::string& name, const std::string& text) {
    const auto symbol = test_frames::EncodeSymbol(text, 2, symbol::kLevelL);
    ASSERT_TRUE(symbol);
    ASSERT_TRUE(test_support::WriteBmp24(
        (folder_.path() / name).string(),
        test_frames::RenderFrame(*symbol, test_frames::FittedFrameParams(*symbol, 0, 0.9, 0, 0)), 160, 120));
  }

  std::string Script(const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program opens it. A second call replaces the earlier script.
    std::ofstream(folder_.path() / "run.txt") << text;
    return "script:" + (folder_.path() / "run.txt").string();
  }

  test_support::ScratchFolder folder_{"lite-headless"};
};

TEST_F(LiteHeadlessTest, AskedWebAddressIsOpenedAndEndsTheRun) {
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--dry-run", "--source", Script("web.bmp 5\n"), "--answers", "ok"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // The newline is part of the search, so that a type such as 20 would not pass for 2.
  EXPECT_NE(run.out.find("raw=2\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("browse: http://example.org/lite\n"), std::string::npos) << run.out;
}

TEST_F(LiteHeadlessTest, EveryDecodedFrameIsDispatchedAndLowerCaseTelIsText) {
  // Cancelled or shown, the reader goes on: the symbol left in view comes back at every frame.
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--dry-run", "--source", Script("tel.bmp 4\n"), "--frames", "4"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("raw=16\n"), std::string::npos) << run.out;
  // Searching from the end finds the summary, even if an earlier line contains the same word.
  const std::size_t summary = run.out.rfind("frames=");
  ASSERT_NE(summary, std::string::npos) << run.out;
  unsigned frames = 0;
  unsigned dispatched = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str() + summary, "frames=%u dispatched=%u", &frames, &dispatched), 2) << run.out;
  // The count is not pinned to the 4 asked for. Two are enough to show that the reader went on
  // after its first decode.
  EXPECT_GE(frames, 2u);
  EXPECT_EQ(dispatched, frames) << run.out;
}

// The data folder variable is cleared first, since a value from the surrounding environment could
// lead the lookup elsewhere.
TEST_F(LiteHeadlessTest, FoundSoundIsTheOneBesideTheProgram) {
  ::unsetenv("TAGSPRITE_DATA_DIR");
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--dry-run", "--source", Script("tel.bmp 2\n"), "--frames", "1"});
  const std::string beside = std::string(GLYPH_BINARY_DIR) + "/bin/find.wav";
  EXPECT_NE(run.out.find("sound: " + beside + "\n"), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::is_regular_file(beside));
}

TEST_F(LiteHeadlessTest, MessagesNameTheEarlierBuild) {
  const test_support::ProgramResult badOption = test_support::RunProgram({kProgram, "--headless", "--frames", "x"});
  EXPECT_EQ(badOption.exitStatus, 2);
  // rfind with position 0 can match only at the very start, so this checks that the message begins
  // with the program's name.
  EXPECT_EQ(badOption.err.rfind("tagsprite-lite: --frames", 0), 0u) << badOption.err;
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", "/nonexistent/libcamera.so", 1);
  const test_support::ProgramResult noLibrary = test_support::RunProgram({kProgram, "--headless", "--dry-run"});
  EXPECT_EQ(noLibrary.err.rfind("tagsprite-lite: cannot use the camera library", 0), 0u) << noLibrary.err;
}

}  // namespace
}  // namespace reader_lite
