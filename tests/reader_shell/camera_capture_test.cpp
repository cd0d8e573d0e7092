// The camera library bound and driven as the shell drives it: the calls and their arguments as a
// recording library sees them, the capture block's bytes, frames through FrameCallback, and the
// failures of binding and opening.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "reader/wiring/reader_settings.h"
#include "shell_test_support.h"
#include "tests/support/run_program.h"

namespace reader::test {
namespace {

// Runs a ReaderShell against loadable camera libraries: a replay library that logs its calls, a
// double steered by environment variables, and one that lacks Camera_GetProperty. Create binds the
// library, Activate opens the camera and starts decoding and capture, and Deactivate ends both.
// The tests compare return codes, logged calls and what reached the recording view. Environment
// settings have to be in place before the shell call that makes the library read them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CameraCaptureTest : public testing::Test {
 protected:
  void TearDown() override {
    // The environment belongs to the process, so a value left set would steer the next test's
    // library. TearDown also runs after an ASSERT has left a test early.
    for (const char* name : {"TAGSPRITE_CAMERA_SOURCE", "TAGSPRITE_REPLAY_LOG", "CAMERA_DOUBLE_INIT_RESULT",
                             "CAMERA_DOUBLE_INIT_STATUS", "CAMERA_DOUBLE_DEINIT_RESULT"}) {
      ::unsetenv(name);
    }
  }

  // The tests hand view_ and handler_ to shells that are locals of the test body, so a shell is
  // gone before these are destroyed.
  RecordingView view_;
  IgnoringHandler handler_;
  ScratchFolder folder_;
};

TEST_F(CameraCaptureTest, RecordingLibrarySeesTheCallsInOrderWithTheCaptureBlock) {
  std::ofstream(folder_.path() / "run.txt") << "blank 3\n";
  const std::string log = (folder_.path() / "calls.log").string();
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_.path() / "run.txt").string()).c_str(), 1);
  ::setenv("TAGSPRITE_REPLAY_LOG", log.c_str(), 1);
  ReaderShell shell(view_, handler_);
  ASSERT_TRUE(shell.Create(ReplayLibraryPath())) << shell.error();
  bool begun = false;
  EXPECT_EQ(shell.Activate(&begun), 0);
  EXPECT_TRUE(begun);
  EXPECT_TRUE(shell.decodeLoop().DecodeRunning());
  // Activate can return before the first frame has arrived, so the test waits for a preview before
  // it shuts down.
  EXPECT_TRUE(WaitFor([&] { return view_.previews.load() > 0; }));
  shell.Deactivate();
  EXPECT_FALSE(shell.decodeLoop().DecodeRunning());
  EXPECT_FALSE(shell.capture().previewExists());

  // The numbers are little-endian, low byte first: a0000000 is 160 and 9f000000 is 159. The
  // rectangle's right and bottom are inclusive, one less than width and height. The callback slot
  // stays zero; the log shows the callback by a word after the block.
  const std::string block =
      "02000000"                                          // mode byte 2
      "a000000078000000"                                  // 160 x 120
      "00000000000000009f00000077000000"                  // rectangle 0, 0, 159, 119
      "000000000000000000000000000000000000000000000000"  // 24 bytes of nothing
      "00000000"                                          // the 32-bit callback slot
      "0200000000000000";                                 // second mode byte 2
  // The whole log is compared, so an extra, missing or reordered call fails: properties are set
  // between Init and Begin, and End comes before Deinit.
  EXPECT_EQ(Lines(test_support::ReadWholeFile(log)),
            (std::vector<std::string>{"Camera_Init status=0", "Camera_SetProperty 10 1", "Camera_SetProperty 2 1",
                                      "Camera_SetProperty 1 4", "Camera_Begin " + block + " callback", "Camera_End",
                                      "Camera_Deinit"}));
  // The lock covers the plain fields previewWidth and lastPreview; the counters are read with
  // load() and need none.
  std::lock_guard lock(view_.mutex);
  EXPECT_EQ(view_.previewWidth, 160);
  EXPECT_EQ(view_.lastPreview, std::vector<std::uint8_t>(57600, 128));  // a blank frame is mid grey
  EXPECT_GE(view_.invalidations.load(), 1);
}

TEST_F(CameraCaptureTest, BindingRefusesALibraryWithoutOneOfTheSixFunctions) {
  CameraLibrary library;
  EXPECT_EQ(library.BindCameraLibrary(FiveFunctionLibraryPath()), 0);
  EXPECT_NE(library.error().find("Camera_GetProperty"), std::string::npos) << library.error();
  EXPECT_EQ(library.BindCameraLibrary("/no/such/libOrvikCamera1.so"), 0);
  EXPECT_FALSE(library.error().empty());
  // The same object binds after two refusals, so a failed bind must leave it usable.
  EXPECT_EQ(library.BindCameraLibrary(DoubleLibraryPath()), 1);
}

TEST_F(CameraCaptureTest, OpenCameraReportsTheInitFailureAndStaysClosed) {
  struct Case {
    const char* result;
    const char* status;
    std::int32_t opened;
  };
  // A Camera_Init result of 0 gives 1 whatever the status, so {"0", "9"} opens with 1 and not 9.
  // With result 1 the status itself is returned: 5 is a failure, and 0 is the one case that opens
  // the camera.
  const Case cases[] = {{"1", "5", 5}, {"0", "0", 1}, {"0", "9", 1}, {"1", "0", 0}};
  for (const Case& c : cases) {
    ::setenv("CAMERA_DOUBLE_INIT_RESULT", c.result, 1);
    ::setenv("CAMERA_DOUBLE_INIT_STATUS", c.status, 1);
    // A new shell for each case, so that the camera starts closed and without a conversion buffer.
    ReaderShell shell(view_, handler_);
    ASSERT_TRUE(shell.Create(DoubleLibraryPath()));
    EXPECT_EQ(shell.capture().OpenCamera(), c.opened) << c.result << " " << c.status;
    EXPECT_EQ(shell.capture().cameraInitialised(), c.opened == 0);
    EXPECT_EQ(shell.capture().conversionBufferSize(), c.opened == 0 ? 57600u : 0u);
  }
}

using DeliverFunction = std::int32_t (*)(const std::uint8_t*, std::uint32_t);

DeliverFunction Deliver() {
  // RTLD_NOLOAD finds the library only if it is loaded already, so a shell must have bound it
  // first. The handle then refers to the same instance, whose static callback Camera_Begin has
  // set.
  void* handle = ::dlopen(DoubleLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  return handle != nullptr ? reinterpret_cast<DeliverFunction>(::dlsym(handle, "CameraDouble_Deliver")) : nullptr;
}

TEST_F(CameraCaptureTest, FrameCallbackShowsWholeFramesAndDropsShortOnes) {
  ReaderShell shell(view_, handler_);
  ASSERT_TRUE(shell.Create(DoubleLibraryPath()));
  ASSERT_EQ(shell.Activate(), 0);
  const DeliverFunction deliver = Deliver();
  ASSERT_NE(deliver, nullptr);
  std::vector<std::uint8_t> frame;
  // 9600 pairs of 4 bytes make 38400 bytes, two per pixel. The order is V, Y2, U, Y1.
  for (int i = 0; i < 160 * 120 / 2; ++i) frame.insert(frame.end(), {128, 200, 255, 200});
  EXPECT_EQ(deliver(frame.data(), 38399), 0);
  EXPECT_EQ(view_.previews.load(), 0);
  EXPECT_EQ(deliver(frame.data(), 38400), 1);
  // No wait is needed, since the double calls the frame callback on the test's own thread.
  EXPECT_EQ(view_.previews.load(), 1);
  EXPECT_EQ(shell.frames().latest(), 1u);
  {
    std::lock_guard lock(view_.mutex);
    ASSERT_EQ(view_.lastPreview.size(), 57600u);
    // With Y 200, U 255 and V 128: blue is 200 + 219, clamped to 255; green is 200 - 42 = 158; red
    // stays 200 because V - 128 is 0.
    EXPECT_EQ((std::vector<std::uint8_t>(view_.lastPreview.begin(), view_.lastPreview.begin() + 3)),
              (std::vector<std::uint8_t>{255, 158, 200}));
  }
  EXPECT_EQ(shell.capture().EndCapture(), 7);  // Camera_End's own result
  EXPECT_FALSE(shell.capture().previewExists());
  // -1 is the double's own answer once Camera_End has cleared its callback; the reader is not
  // called.
  EXPECT_EQ(deliver(frame.data(), 38400), -1);
}

TEST_F(CameraCaptureTest, AFailedDeinitKeepsTheCameraOpenWithoutABuffer) {
  ::setenv("CAMERA_DOUBLE_DEINIT_RESULT", "0", 1);
  ReaderShell shell(view_, handler_);
  ASSERT_TRUE(shell.Create(DoubleLibraryPath()));
  ASSERT_EQ(shell.Activate(), 0);
  shell.Deactivate();
  // Camera_Deinit answered 0, so the shell still counts the camera as initialised.
  EXPECT_TRUE(shell.capture().cameraInitialised());
  EXPECT_EQ(shell.Activate(), 0);  // returns at once: no new conversion buffer
  EXPECT_EQ(shell.capture().conversionBufferSize(), 0u);
  const std::vector<std::uint8_t> frame(38400, 128);
  // 0 and not -1: the second Activate began a capture, so the callback is reached, but it has no
  // conversion buffer to fill.
  EXPECT_EQ(Deliver()(frame.data(), 38400), 0);  // every frame is rejected now
}

TEST_F(CameraCaptureTest, ARefusedDecodeThreadIsReportedAndQuits) {
  ReaderShell shell(view_, handler_);
  ASSERT_TRUE(shell.Create(DoubleLibraryPath()));
  // Takes the decode loop's only place, so that the start inside Activate is refused.
  ASSERT_EQ(shell.decodeLoop().StartDecodeThread(160, 120), 1);  // one runs already
  // Starts as true, so that false afterwards proves Activate wrote it. The return value stays 0;
  // the refusal shows in begun, the message and the quit code.
  bool begun = true;
  EXPECT_EQ(shell.Activate(&begun), 0);
  EXPECT_FALSE(begun);
  std::lock_guard lock(view_.mutex);
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Init error: Could not open camera"});
  EXPECT_EQ(view_.quitCodes, std::vector<int>{0});
}

TEST_F(CameraCaptureTest, UnboundLibraryMakesEndAndCloseDoNothing) {
  ReaderShell shell(view_, handler_);
  EXPECT_FALSE(shell.Create(FiveFunctionLibraryPath()));
  // 0 instead of the 7 that the double's Camera_End returns: without a bound library no camera
  // function is called.
  EXPECT_EQ(shell.capture().EndCapture(), 0);
  shell.capture().CloseCamera();
  shell.Destroy();
  EXPECT_EQ(view_.previews.load(), 0);
}

TEST_F(CameraCaptureTest, TheFrameSizeSettingTakesEvenSizesFrom160By120UpTo640By480) {
  struct Case {
    const char* text;
    int width;
    int height;
    bool refused;
  };
  // Refused sizes fall back to 160x120: 321 is odd, 1280x720 is too large, 158 is even but below
  // 160, and "320x240x" has text after the size.
  const Case cases[] = {{"320x240", 320, 240, false}, {"640x480", 640, 480, false}, {"160x120", 160, 120, false},
                        {"321x240", 160, 120, true},  {"1280x720", 160, 120, true}, {"320x240x", 160, 120, true},
                        {"abc", 160, 120, true},      {"100x100", 160, 120, true},  {"158x120", 160, 120, true},
                        {"-320x240", 160, 120, true}};
  for (const Case& c : cases) {
    ::setenv("TAGSPRITE_FRAME_SIZE", c.text, 1);
    testing::internal::CaptureStderr();
    const FrameSize size = FrameSizeFromEnvironment();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(size.width, c.width) << c.text;
    EXPECT_EQ(size.height, c.height) << c.text;
    // Compared with refused in both directions, so an accepted size must not print the refusal
    // either.
    EXPECT_EQ(message.find(std::string("TAGSPRITE_FRAME_SIZE=") + c.text + " refused") != std::string::npos, c.refused)
        << c.text << ": " << message;
  }
  ::unsetenv("TAGSPRITE_FRAME_SIZE");

  ReaderShell shell(view_, handler_, FrameSize{320, 240});
  ASSERT_TRUE(shell.Create(DoubleLibraryPath()));
  ASSERT_EQ(shell.capture().OpenCamera(), 0);
  EXPECT_EQ(shell.capture().conversionBufferSize(), 320u * 240u * 3u);
  const CaptureBlock block = shell.capture().MakeCaptureBlock();
  EXPECT_EQ(block.frameWidth, 320);
  // The rectangle follows the frame size given to the shell: 240 rows end at the inclusive bottom
  // 239.
  EXPECT_EQ(block.bottom, 239);
}

}  // namespace
}  // namespace reader::test
