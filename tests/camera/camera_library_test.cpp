// Both camera libraries loaded with dlopen and driven through the six functions, as the reader
// drives them: a video file GStreamer writes here, an image sequence, a replay script, the
// failures when there is no camera, and images that claim too much or are not files at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "camera/camera_abi.h"
#include "camera/full_frame_abi.h"
#include "camera/host/camera_library.h"
#include "tests/support/bmp24_file.h"
#include "tests/support/gst_pipeline.h"
#include "tests/support/hostile_images.h"

namespace {

using reader::CameraFunctions;
namespace fs = std::filesystem;

// A camera library bound as the reader binds it.
struct Library {
  explicit Library(const char* name) {
    library.BindCameraLibrary(std::string(GLYPH_BINARY_DIR) + "/bin/" + name);
    copyFullFrame = reinterpret_cast<CameraCopyFullFrameFunction>(library.OptionalFunction(camera::kCopyFullFrameName));
  }
  bool complete() const { return library.bound(); }

  reader::CameraLibrary library;
  const CameraFunctions& functions = library.functions();
  const CameraInitFunction& init = functions.init;
  const CameraBeginFunction& begin = functions.begin;
  const CameraEndFunction& end = functions.end;
  const CameraDeinitFunction& deinit = functions.deinit;
  const CameraGetPropertyFunction& getProperty = functions.getProperty;
  CameraCopyFullFrameFunction copyFullFrame = nullptr;
};

// The library's newest full-size frame and its size; empty when it has none.
struct FullFrame {
  std::vector<std::uint8_t> grey;
  int width = 0;
  int height = 0;
};
FullFrame NewestFullFrame(Library& library) {
  FullFrame frame;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (library.copyFullFrame(nullptr, 0, &width, &height) != 0 || width <= 0) return frame;
  frame.grey.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (library.copyFullFrame(frame.grey.data(), frame.grey.size(), &width, &height) == 0) return {};
  frame.width = width;
  frame.height = height;
  return frame;
}

Library& Gst() {
  // Loaded at the first call and then shared by the tests of this process, so each test has to
  // leave the library ended and deinitialised.
  static Library library("libOrvikCamera1.so");
  return library;
}

Library& Replay() {
  static Library library("libOrvikCameraReplay.so");
  return library;
}

// What the callback saw; one global sink because the callback is a plain function.
struct Received {
  std::mutex mutex;
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<std::uint32_t> lengths;
  std::thread::id thread;
  // Run on the library's thread with the number of frames seen, before it makes the next one.
  std::function<void(std::size_t)> afterFrame;
};
Received received;

std::int32_t Collect(const std::uint8_t* frame, std::uint32_t length, std::uint32_t* word) {
  std::lock_guard lock(received.mutex);
  received.frames.emplace_back(frame, frame + length);
  received.lengths.push_back(length);
  received.thread = std::this_thread::get_id();
  if (received.afterFrame) received.afterFrame(received.frames.size());
  *word = 1;
  return 1;
}

std::uint32_t PackedBytesOf(int width, int height) { return static_cast<std::uint32_t>(width * height * 2); }

// The right and bottom edges are inclusive: 160 x 120 gives 159 and 119. Fields not set here keep
// their initial values from the empty braces.
CaptureBlock BlockFor(int width, int height) {
  CaptureBlock block{};
  block.mode = 2;
  block.frameWidth = width;
  block.frameHeight = height;
  block.right = width - 1;
  block.bottom = height - 1;
  block.secondMode = 2;
  block.callback = &Collect;
  return block;
}

class CameraLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Gst().complete()) << Gst().library.error();
    ASSERT_TRUE(Replay().complete()) << Replay().library.error();
    folder_ = fs::path(testing::TempDir()) / ("camera-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    std::lock_guard lock(received.mutex);
    received.frames.clear();
    received.lengths.clear();
    received.afterFrame = nullptr;
  }
  void TearDown() override {
    for (Library* library : {&Gst(), &Replay()}) {
      library->end();
      library->deinit();
    }
    ::unsetenv("TAGSPRITE_CAMERA_SOURCE");
    ::unsetenv("TAGSPRITE_CAMERA_FPS");
    ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
    fs::remove_all(folder_);
    received.afterFrame = nullptr;
  }

  // Captures until the library reports the end of its source; the frames are in `received`.
  void CaptureToEnd(Library& library, int width = 160, int height = 120) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks on the
    // received frames still run afterwards.
    std::uint32_t status = 0;
    ASSERT_NE(library.init(&status), 0);
    ASSERT_EQ(status, 0u);
    const CaptureBlock block = BlockFor(width, height);
    ASSERT_NE(library.begin(&block), 0);
    std::uint32_t ended = 0;
    // Polls up to 200 times at 25 ms, about 5 seconds. A source that never ends leaves the loop
    // with ended at 0 and fails below, after which the library is still closed.
    for (int i = 0; i < 200 && ended == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      ASSERT_NE(library.getProperty(camera::kPropertyEndOfSource, &ended), 0);
    }
    EXPECT_EQ(ended, 1u);
    EXPECT_NE(library.end(), 0);
    EXPECT_NE(library.deinit(), 0);
  }

  static bool WaitForFrames(std::size_t count) {
    for (int i = 0; i < 400; ++i) {
      {
        std::lock_guard lock(received.mutex);
        if (received.frames.size() >= count) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  fs::path folder_;
};

// Ten frames of a solid colour, written by GStreamer as motion-JPEG in AVI.
void WriteTestVideo(const std::string& path, std::uint32_t argb) {
  ASSERT_TRUE(test_support::RunPipelineToEnd(
      "videotestsrc num-buffers=10 pattern=solid-color name=source ! "
      "video/x-raw,width=320,height=240,framerate=25/1 ! videoconvert ! jpegenc ! avimux ! filesink name=sink",
      [&](GstBin* bin) {
        // The names "source" and "sink" are those given to the elements in the pipeline text; the
        // two must change together.
        test_support::SetElementProperty(bin, "source", "foreground-color", argb);
        test_support::SetElementProperty(bin, "sink", "location", path.c_str());
      }));
}

// Every pixel pair of the frame carries about these V, Y, U values.
void ExpectColour(const std::vector<std::uint8_t>& frame, int v, int y, int u) {
  // Leaves room for losses in JPEG coding and colour conversion.
  constexpr int kTolerance = 16;
  // Four bytes carry two pixels, each with its own Y and sharing V and U. An empty frame passes
  // without a check, so callers establish separately that frames arrived.
  for (std::size_t i = 0; i + 3 < frame.size(); i += 4) {
    ASSERT_NEAR(frame[i], v, kTolerance) << "byte " << i;
    ASSERT_NEAR(frame[i + 1], y, kTolerance) << "byte " << i + 1;
    ASSERT_NEAR(frame[i + 2], u, kTolerance) << "byte " << i + 2;
    ASSERT_NEAR(frame[i + 3], y, kTolerance) << "byte " << i + 3;
  }
}

TEST_F(CameraLibraryTest, GstreamerLibraryPlaysAVideoFileInTheReadersByteOrder) {
  const std::string video = (folder_ / "red.avi").string();
  WriteTestVideo(video, 0xFFFF0000u);  // pure red: Y 76, U 85, V 255 over the full range
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("file:" + video).c_str(), 1);
  CaptureToEnd(Gst());
  std::lock_guard lock(received.mutex);
  ASSERT_GE(received.frames.size(), 5u);
  for (std::uint32_t length : received.lengths) EXPECT_EQ(length, 38400u);
  EXPECT_NE(received.thread, std::this_thread::get_id());  // the library's own thread
  ExpectColour(received.frames.front(), 255, 76, 85);
}

TEST_F(CameraLibraryTest, GstreamerLibraryShowsAnImageSequenceOnceEachAtTheAskedSize) {
  // Blue, green, blue: each image one frame, in name order, scaled from 64 x 48; a file that is
  // no image gives no frame.
  std::ofstream(folder_ / "b-broken.bmp") << "not a picture";
  test_support::WriteBmp24((folder_ / "a.bmp").string(), test_support::SolidBgr(64, 48, 255, 0, 0), 64, 48);
  test_support::WriteBmp24((folder_ / "b.bmp").string(), test_support::SolidBgr(64, 48, 0, 255, 0), 64, 48);
  test_support::WriteBmp24((folder_ / "c.bmp").string(), test_support::SolidBgr(64, 48, 255, 0, 0), 64, 48);
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("images:" + (folder_ / "*.bmp").string()).c_str(), 1);
  ::setenv("TAGSPRITE_CAMERA_FPS", "50", 1);
  CaptureToEnd(Gst(), 320, 240);
  ::unsetenv("TAGSPRITE_CAMERA_FPS");
  std::lock_guard lock(received.mutex);
  ASSERT_EQ(received.frames.size(), 3u);
  EXPECT_EQ(received.lengths[0], 320u * 240u * 2u);
  ExpectColour(received.frames[0], 107, 29, 255);  // blue
  ExpectColour(received.frames[1], 21, 150, 44);   // green
  EXPECT_EQ(received.frames[0], received.frames[2]);
}

TEST_F(CameraLibraryTest, InitFailsWithAStatusWhenThereIsNoCamera) {
  // The first three sources have a known prefix but nothing behind it, while the last has a prefix
  // the library does not accept; the two kinds of failure must give different statuses.
  struct Case {
    const char* source;
    std::uint32_t status;
  };
  // clang-format off
  const Case cases[] = {
      {"v4l2:/dev/no-such-video", camera::kStatusNoSource},
      {"file:/no/such/video.mkv", camera::kStatusNoSource},
      {"images:/no/such/folder/*.png", camera::kStatusNoSource},
      {"rtsp://elsewhere", camera::kStatusBadSource},
  };
  // clang-format on
  for (const Case& c : cases) {
    ::setenv("TAGSPRITE_CAMERA_SOURCE", c.source, 1);
    std::uint32_t status = 0;
    EXPECT_EQ(Gst().init(&status), 0) << c.source;
    EXPECT_EQ(status, c.status) << c.source;
  }
  // The block itself is valid, so the refusal can only come from the failed init calls before it.
  const CaptureBlock block = BlockFor(160, 120);
  EXPECT_EQ(Gst().begin(&block), 0);  // never initialised
}

TEST_F(CameraLibraryTest, ReplayLibraryDeliversTheScriptFrameByFrame) {
  test_support::WriteBmp24((folder_ / "white.bmp").string(), test_support::SolidBgr(160, 120, 255, 255, 255), 160, 120);
  std::ofstream(folder_ / "run.txt") << "white.bmp 2\nblank\nwhite.bmp\n";
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_ / "run.txt").string()).c_str(), 1);
  ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "5", 1);
  CaptureToEnd(Replay());
  ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
  std::lock_guard lock(received.mutex);
  ASSERT_EQ(received.frames.size(), 4u);
  ExpectColour(received.frames[0], 128, 255, 128);  // full range: white is 255, not 235
  ExpectColour(received.frames[2], 128, 128, 128);
  EXPECT_EQ(received.frames[0], received.frames[1]);
  EXPECT_EQ(received.frames[0], received.frames[3]);
}

// The packed format holds whole pixel pairs: an odd width could never fill a frame, so both
// libraries refuse it at Camera_Begin instead of delivering nothing.
TEST_F(CameraLibraryTest, OddCaptureWidthIsRefusedAtBegin) {
  test_support::WriteBmp24((folder_ / "white.bmp").string(), test_support::SolidBgr(160, 120, 255, 255, 255), 160, 120);
  std::ofstream(folder_ / "run.txt") << "white.bmp\n";
  const std::pair<Library*, std::string> sources[] = {
      {&Gst(), "images:" + (folder_ / "*.bmp").string()},
      {&Replay(), "script:" + (folder_ / "run.txt").string()},
  };
  for (const auto& [library, source] : sources) {
    ::setenv("TAGSPRITE_CAMERA_SOURCE", source.c_str(), 1);
    std::uint32_t status = 0;
    ASSERT_NE(library->init(&status), 0) << source;
    const CaptureBlock odd = BlockFor(161, 120);
    EXPECT_EQ(library->begin(&odd), 0) << source;
    const CaptureBlock even = BlockFor(162, 120);
    EXPECT_NE(library->begin(&even), 0) << source;
    EXPECT_NE(library->end(), 0) << source;
    EXPECT_NE(library->deinit(), 0) << source;
  }
  std::lock_guard lock(received.mutex);
  for (std::uint32_t length : received.lengths) EXPECT_EQ(length, PackedBytesOf(162, 120));
}

TEST_F(CameraLibraryTest, BothLibrariesKeepTheNewestFrameAtItsOwnSizeAsGrey) {
  ASSERT_NE(Gst().copyFullFrame, nullptr);
  ASSERT_NE(Replay().copyFullFrame, nullptr);
  // A 640 x 480 picture, white on its left half and black on its right, then a blank frame.
  std::vector<std::uint8_t> halves;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) halves.insert(halves.end(), 3, x < 320 ? 255 : 0);
  }
  test_support::WriteBmp24((folder_ / "halves.bmp").string(), halves, 640, 480);
  std::ofstream(folder_ / "run.txt") << "halves.bmp\nblank\n";
  struct Case {
    Library* library;
    std::string source;
    bool endsBlank;
  };
  const Case cases[] = {{&Replay(), "script:" + (folder_ / "run.txt").string(), true},
                        {&Gst(), "images:" + (folder_ / "halves.bmp").string(), false}};
  ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "5", 1);
  ::setenv("TAGSPRITE_CAMERA_FPS", "50", 1);
  for (const Case& c : cases) {
    ::setenv("TAGSPRITE_CAMERA_SOURCE", c.source.c_str(), 1);
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t status = 0;
    ASSERT_NE(c.library->init(&status), 0);
    EXPECT_EQ(c.library->copyFullFrame(nullptr, 0, &width, &height), 0u) << "no frame before the capture";
    ASSERT_NE(c.library->deinit(), 0);
    CaptureToEnd(*c.library);
    // The capture has ended; its last frame stays until the next one begins.
    ASSERT_NE(c.library->init(&status), 0);
    const FullFrame frame = NewestFullFrame(*c.library);
    c.library->deinit();
    if (c.endsBlank) {
      EXPECT_EQ(frame.width, 160) << c.source;
      EXPECT_EQ(frame.grey, std::vector<std::uint8_t>(160 * 120, 128)) << c.source;
      continue;
    }
    ASSERT_EQ(frame.width, 640) << c.source;
    ASSERT_EQ(frame.height, 480) << c.source;
    EXPECT_EQ(frame.grey[10 * 640 + 5], 255) << c.source;
    EXPECT_EQ(frame.grey[470 * 640 + 630], 0) << c.source;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::vector<std::uint8_t> small(100);
    EXPECT_EQ(c.library->copyFullFrame(small.data(), small.size(), &w, &h), 0u) << "too small a buffer";
    EXPECT_EQ(w, 640);
  }
  ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
  ::unsetenv("TAGSPRITE_CAMERA_FPS");
}

TEST_F(CameraLibraryTest, TheModeSettingIsTakenOrRefusedWithAMessage) {
  ::setenv("TAGSPRITE_CAMERA_SOURCE", "test", 1);
  ::setenv("TAGSPRITE_CAMERA_CAPS", "video/x-raw,width=640,height=360,framerate=30/1", 1);
  std::uint32_t status = 0;
  ASSERT_NE(Gst().init(&status), 0);
  const CaptureBlock block = BlockFor(160, 120);
  ASSERT_NE(Gst().begin(&block), 0);
  EXPECT_TRUE(WaitForFrames(1));
  std::int32_t width = 0;
  std::int32_t height = 0;
  for (int i = 0; i < 200 && width == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Gst().copyFullFrame(nullptr, 0, &width, &height);
  }
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
  Gst().end();
  Gst().deinit();
  {
    std::lock_guard lock(received.mutex);
    ASSERT_FALSE(received.lengths.empty());
    EXPECT_EQ(received.lengths.front(), 38400u);  // the small frames stay 160 x 120
  }
  ::setenv("TAGSPRITE_CAMERA_CAPS", "not caps at all,,", 1);
  status = 0;
  EXPECT_EQ(Gst().init(&status), 0);
  EXPECT_EQ(status, camera::kStatusBadSource);
  ::unsetenv("TAGSPRITE_CAMERA_CAPS");
}

TEST_F(CameraLibraryTest, ReplayLibraryRefusesAScriptNamingAMissingImageAtBegin) {
  std::ofstream(folder_ / "run.txt") << "missing.bmp\n";
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_ / "run.txt").string()).c_str(), 1);
  std::uint32_t status = 0;
  // Init succeeds although the image is missing: the script's images only matter at begin.
  ASSERT_NE(Replay().init(&status), 0);
  const CaptureBlock block = BlockFor(160, 120);
  EXPECT_EQ(Replay().begin(&block), 0);
  // A refused begin must still leave the library in a state that deinit can close.
  EXPECT_NE(Replay().deinit(), 0);
}

// Each library as it plays a list of images: the GStreamer one an images: glob, the replay one
// a script naming the same files, fast.
struct ImageLibrary {
  const char* name;
  Library& (*library)();
  bool script;
};

// clang-format off
const ImageLibrary kImageLibraries[] = {
    {"GStreamer", Gst, false},
    {"replay", Replay, true},
};
// clang-format on

void PlayImagesOf(const ImageLibrary& which, const fs::path& folder, const std::vector<std::string>& names) {
  if (which.script) {
    std::ofstream script(folder / "run.txt");
    for (const std::string& name : names) script << name << "\n";
    ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder / "run.txt").string()).c_str(), 1);
    ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "5", 1);
  } else {
    ::setenv("TAGSPRITE_CAMERA_SOURCE", ("images:" + (folder / "*.img").string()).c_str(), 1);
    ::setenv("TAGSPRITE_CAMERA_FPS", "50", 1);
  }
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void WriteSolidBmp(const fs::path& path, std::uint8_t blue, std::uint8_t green) {
  test_support::WriteBmp24(path.string(), test_support::SolidBgr(64, 48, blue, green, 0), 64, 48);
}

// Over the full range, as the libraries give them.
constexpr int kBlueV = 107, kBlueY = 29, kBlueU = 255;
constexpr int kGreenV = 21, kGreenY = 150, kGreenU = 44;

TEST_F(CameraLibraryTest, BothLibrariesSkipImagesBeyondThePixelCapOrTheScanLimitUndecoded) {
  // Each would take gigabytes or minutes to decode; the pictures around them still show.
  WriteSolidBmp(folder_ / "a-blue.img", 255, 0);
  WriteFile(folder_ / "b-60000-square.img", test_support::WhitePng(60000, 60000, 1));
  WriteFile(folder_ / "c-16384-square.img",
            test_support::WithJpegSize(test_support::UniformJpeg(16, 16, false), 16384, 16384));
  WriteFile(folder_ / "d-many-scans.img",
            test_support::WithLastScanRepeated(test_support::UniformJpeg(64, 64, true), 5000));
  WriteSolidBmp(folder_ / "e-green.img", 0, 255);
  for (const ImageLibrary& which : kImageLibraries) {
    SCOPED_TRACE(which.name);
    PlayImagesOf(which, folder_,
                 {"a-blue.img", "b-60000-square.img", "c-16384-square.img", "d-many-scans.img", "e-green.img"});
    CaptureToEnd(which.library());
    std::lock_guard lock(received.mutex);
    ASSERT_EQ(received.frames.size(), 2u);
    ExpectColour(received.frames[0], kBlueV, kBlueY, kBlueU);
    ExpectColour(received.frames[1], kGreenV, kGreenY, kGreenU);
    received.frames.clear();
  }
}

TEST_F(CameraLibraryTest, BothLibrariesSkipAnImageReplacedByAFifoAndEndAtOnce) {
  ::alarm(60);  // an open() waiting for a writer that never comes would hold the test for ever
  for (const ImageLibrary& which : kImageLibraries) {
    SCOPED_TRACE(which.name);
    WriteSolidBmp(folder_ / "a-blue.img", 255, 0);
    WriteSolidBmp(folder_ / "b-later.img", 0, 255);
    PlayImagesOf(which, folder_, {"a-blue.img", "b-later.img"});
    // Listed as a file when the capture begins, a FIFO by the time it is due.
    received.afterFrame = [this](std::size_t seen) {
      if (seen != 1) return;
      fs::remove(folder_ / "b-later.img");
      ::mkfifo((folder_ / "b-later.img").c_str(), 0600);
    };
    CaptureToEnd(which.library());
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.frames.size(), 1u);
    received.frames.clear();
    received.afterFrame = nullptr;
    fs::remove(folder_ / "b-later.img");
  }
  ::alarm(0);
}

TEST_F(CameraLibraryTest, ReplayLibraryRefusesFifosAndUnboundedCountsWithoutWaiting) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  test_support::WriteBmp24((folder_ / "white.bmp").string(), test_support::SolidBgr(16, 16, 255, 255, 255), 16, 16);
  std::ofstream(folder_ / "names-fifo.txt") << "white.bmp\nfifo\n";
  std::ofstream(folder_ / "huge-count.txt") << "white.bmp 2000000000\n";
  struct Case {
    const char* source;
    bool opens;  // Camera_Init succeeds; the capture is refused at Camera_Begin instead
  };
  // clang-format off
  const Case cases[] = {
      {"fifo", false},
      {"huge-count.txt", false},
      {"names-fifo.txt", true},
  };
  // clang-format on
  ::alarm(60);
  for (const Case& c : cases) {
    ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_ / c.source).string()).c_str(), 1);
    std::uint32_t status = 0;
    EXPECT_EQ(Replay().init(&status) != 0, c.opens) << c.source;
    if (!c.opens) {
      EXPECT_EQ(status, camera::kStatusBadSource) << c.source;
      continue;
    }
    const CaptureBlock block = BlockFor(160, 120);
    EXPECT_EQ(Replay().begin(&block), 0) << c.source;
    EXPECT_NE(Replay().deinit(), 0) << c.source;
  }
  ::alarm(0);
}

TEST_F(CameraLibraryTest, ReplayLibraryShowsTheFirstFrameOfALongScriptBeforeReadingTheRest) {
  // 10,000 entries; all but the first name a file that holds no picture yet when the capture
  // begins and is written only once the first frame is shown. Its grey at its own size follows
  // the same rule.
  WriteSolidBmp(folder_ / "first.bmp", 255, 0);
  WriteFile(folder_ / "later.bmp", "");
  {
    std::ofstream script(folder_ / "run.txt");
    script << "first.bmp\n";
    for (int i = 1; i < 10000; ++i) script << "later.bmp\n";
  }
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_ / "run.txt").string()).c_str(), 1);
  ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "5", 1);
  received.afterFrame = [this](std::size_t seen) {
    if (seen == 1) WriteSolidBmp(folder_ / "later.bmp", 0, 255);
  };
  std::uint32_t status = 0;
  ASSERT_NE(Replay().init(&status), 0);
  const CaptureBlock block = BlockFor(160, 120);
  ASSERT_NE(Replay().begin(&block), 0);
  for (int i = 0; i < 400; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard lock(received.mutex);
    if (received.frames.size() >= 3) break;
  }
  EXPECT_NE(Replay().end(), 0);
  const FullFrame grey = NewestFullFrame(Replay());
  std::lock_guard lock(received.mutex);
  ASSERT_GE(received.frames.size(), 3u);
  ExpectColour(received.frames[0], kBlueV, kBlueY, kBlueU);
  ExpectColour(received.frames[1], kGreenV, kGreenY, kGreenU);
  EXPECT_EQ(received.frames[1], received.frames[2]);
  ASSERT_EQ(grey.width, 64);
  ASSERT_EQ(grey.height, 48);
  // The later picture's luminance (the grey conversion rounds on its own: within one step).
  EXPECT_TRUE(std::all_of(grey.grey.begin(), grey.grey.end(), [](int y) { return std::abs(y - kGreenY) <= 1; }));
}

}  // namespace
