// tagsprite --headless end to end: the built program, the replay library and generated frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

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
    // English texts, and a temp folder of the test's own.
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    WriteSymbol("first.bmp", "http://example.org/first");
    WriteSymbol("second.bmp", "TEL:0312345678");
  }
  void TearDown() override {
    for (const char* name : {"TAGSPRITE_CAMERA_LIBRARY", "TAGSPRITE_REPLAY_INTERVAL_MS", "LC_ALL", "XDG_RUNTIME_DIR",
                             "BROWSER", "TAGSPRITE_OPENER"}) {
      ::unsetenv(name);
    }
  }

  void WriteSymbol(const std::string& name, const std::string& text) {
    const auto symbol = test_frames::EncodeSymbol(text, 3, symbol::kLevelL);
    ASSERT_TRUE(symbol);
    ASSERT_TRUE(
        test_support::WriteBmp24((folder_.path() / name).string(), test_frames::RenderFrame(*symbol, {}), 160, 120));
  }

  std::string Script(const std::string& text) {
    std::ofstream(folder_.path() / "run.txt") << text;
    return "script:" + (folder_.path() / "run.txt").string();
  }

  // A program that appends its arguments, one a line, to `log`: a stand-in browser or opener.
  std::string RecordingProgram(const std::string& name, const std::filesystem::path& log) {
    const std::filesystem::path program = folder_.path() / name;
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << log.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program.string();
  }

  ScratchFolder folder_;
};

TEST_F(HeadlessTest, DispatchesEverySymbolShownAfterAnEmptyFrameAndEndsWithTheSource) {
  WriteSymbol("text.bmp", "Plain words");
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--dry-run", "--source",
                                Script("first.bmp 2\nblank 2\ntext.bmp 4\n"), "--answers", "cancel"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::size_t sound = run.out.find("sound: ");
  const std::size_t first = run.out.find("prompt: Connect to the Internet?: http://example.org/first -> cancel\n");
  const std::size_t second = run.out.find("message: Message: Plain words\n");
  EXPECT_LT(sound, first) << run.out;
  EXPECT_NE(run.out.find("/find.wav\n"), std::string::npos) << run.out;
  EXPECT_NE(second, std::string::npos) << run.out;
  EXPECT_LT(first, second) << run.out;
  EXPECT_EQ(run.out.find("browse: "), std::string::npos) << run.out;
  const std::size_t summary = run.out.rfind("dispatched=");
  ASSERT_NE(summary, std::string::npos) << run.out;
  EXPECT_GE(std::stoi(run.out.substr(summary + 11)), 2) << run.out;
}

TEST_F(HeadlessTest, AConfirmedUrlGoesToTheBrowserAndEndsTheRun) {
  const std::filesystem::path log = folder_.path() / "browser.log";
  ::setenv("BROWSER", RecordingProgram("browser", log).c_str(), 1);
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--source", Script("first.bmp 10\nsecond.bmp 10\n"), "--answers", "ok"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("prompt: Connect to the Internet?: http://example.org/first -> ok\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("dispatched=1\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("0312345678"), std::string::npos) << "the run ends with the browser: " << run.out;
  EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(log) == "http://example.org/first\n"; }))
      << test_support::ReadWholeFile(log);
}

TEST_F(HeadlessTest, DryRunPrintsTheLaunchInsteadOfStartingIt) {
  const std::filesystem::path log = folder_.path() / "browser.log";
  ::setenv("BROWSER", RecordingProgram("browser", log).c_str(), 1);
  const test_support::ProgramResult run = test_support::RunProgram(
      {kProgram, "--headless", "--dry-run", "--source", Script("first.bmp 3\n"), "--answers", "ok"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("browse: http://example.org/first\n"), std::string::npos) << run.out;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(HeadlessTest, ACallPageIsWrittenInTheClearedTempFolderAndOpened) {
  const std::filesystem::path temp = folder_.path() / "tagsprite";
  std::filesystem::create_directories(temp);
  std::filesystem::permissions(temp, std::filesystem::perms::owner_all);
  std::ofstream(temp / "old.wml") << "left over";
  std::ofstream(temp / "keep.txt") << "other";
  const std::filesystem::path log = folder_.path() / "opener.log";
  ::setenv("TAGSPRITE_OPENER", RecordingProgram("opener", log).c_str(), 1);
  WriteSymbol("call.bmp", "wtai://wp/mc;0912345678");
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--source", Script("call.bmp 3\n")});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::filesystem::path page = temp / "wtai_0912345678.wml";
  EXPECT_TRUE(WaitFor([&] { return test_support::ReadWholeFile(log) == "file://" + page.string() + "\n"; }))
      << test_support::ReadWholeFile(log);
  EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_FALSE(std::filesystem::exists(temp / "old.wml"));
  EXPECT_TRUE(std::filesystem::exists(temp / "keep.txt"));
}

TEST_F(HeadlessTest, NameCardsAndShortMessagesReachTheirActions) {
  // The name card becomes the vCard file in the private temp folder, handed to the opener, which
  // ends the run as every hand-over to another program does.
  WriteSymbol("card.bmp", "MECARD:N:Doe,Jane;TEL:0312345678;;");
  const test_support::ProgramResult card = test_support::RunProgram(
      {kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", Script("card.bmp 2\n")});
  EXPECT_EQ(card.exitStatus, 0) << card.err;
  const std::filesystem::path vcard = folder_.path() / "tagsprite" / "tmp.vcf";
  EXPECT_NE(card.out.find("open: " + vcard.string()), std::string::npos) << card.out;
  std::ifstream written(vcard);
  const std::string vcardText{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
  EXPECT_NE(vcardText.find("BEGIN:VCARD"), std::string::npos) << vcardText;
  EXPECT_NE(vcardText.find("Doe"), std::string::npos) << vcardText;

  // The short message goes to the message sender once the user agrees.
  WriteSymbol("sms.bmp", "SMSTO:0912345678:hello there");
  const test_support::ProgramResult sms = test_support::RunProgram(
      {kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", Script("sms.bmp 2\n")});
  EXPECT_EQ(sms.exitStatus, 0) << sms.err;
  const std::size_t sent = sms.out.find("sms: ");
  ASSERT_NE(sent, std::string::npos) << sms.out;
  EXPECT_NE(sms.out.find("hello there", sent), std::string::npos) << sms.out;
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
  // clang-format off
  const Case cases[] = {
      {{"--source", Script("blank 3\n")}, 1, ""},
      {{"--source", "script:/no/such/run.txt"}, 2, "Could not open camera"},
      {{"--frames", "0"}, 2, "--frames takes a positive number"},
      {{"--answers", "ok,maybe"}, 2, "--answers takes"},
      {{"--bogus"}, 2, "unknown or incomplete option --bogus"},
  };
  // clang-format on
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
    const test_support::ProgramResult run =
        test_support::RunProgram({kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", source});
    EXPECT_EQ(run.exitStatus, 0) << source << "\n" << run.err;
    EXPECT_NE(run.out.find("browse: http://example.org/first\n"), std::string::npos) << source << "\n" << run.out;
  }
  ::unsetenv("TAGSPRITE_CAMERA_FPS");
}

// Ten frames of a 640 x 480 view with a symbol of 2.2 pixels a module in one corner, half a pixel
// a module once scaled to the preview, as motion JPEG in AVI.
bool WriteDistantSymbolVideo(const std::filesystem::path& folder, const std::string& text, const std::string& video) {
  const auto symbol = test_frames::EncodeSymbol(text, 3, symbol::kLevelM);
  if (!symbol) return false;
  test_frames::FrameParams params;
  params.modulePixels = 2.2;
  params.rotationDegrees = 8;
  params.blurSigma = 0.6;
  params.noise = 3;
  params.centreX = 470;
  params.centreY = 150;
  const std::vector<std::uint8_t> view = test_frames::RenderGreyView(*symbol, params, 640, 480);
  const std::string raw = (folder / "view.gray").string();
  {
    std::ofstream out(raw, std::ios::binary);
    for (int frame = 0; frame < 10; ++frame) out.write(reinterpret_cast<const char*>(view.data()), std::ssize(view));
  }
  return test_support::RunPipelineToEnd(
      "filesrc name=source ! rawvideoparse format=gray8 width=640 height=480 framerate=10/1 ! videoconvert ! "
      "jpegenc quality=95 ! avimux ! filesink name=sink",
      [&](GstBin* bin) {
        test_support::SetElementProperty(bin, "source", "location", raw.c_str());
        test_support::SetElementProperty(bin, "sink", "location", video.c_str());
      });
}

TEST_F(HeadlessTest, ASymbolTooSmallForThePreviewIsReadFromTheCamerasOwnFrames) {
  const std::string video = (folder_.path() / "distant.avi").string();
  ASSERT_TRUE(WriteDistantSymbolVideo(folder_.path(), "http://example.org/far", video));
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", GstLibraryPath().c_str(), 1);
  const test_support::ProgramResult run =
      test_support::RunProgram({kProgram, "--headless", "--dry-run", "--answers", "ok", "--source", "file:" + video});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("prompt: Connect to the Internet?: http://example.org/far -> ok\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("browse: http://example.org/far\n"), std::string::npos) << run.out;
}

TEST_F(HeadlessTest, AMissingCameraLibraryIsReported) {
  ::setenv("TAGSPRITE_CAMERA_LIBRARY", FiveFunctionLibraryPath().c_str(), 1);
  const test_support::ProgramResult run = test_support::RunProgram({kProgram, "--headless"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.err.find("Camera_GetProperty"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace reader::test
