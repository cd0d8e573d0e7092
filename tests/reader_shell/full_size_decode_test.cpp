// The decode thread's full-size attempt with the replay library's images at their own size: a
// symbol the 160 x 120 preview reads never goes to the full-size search, and one too small for
// the preview is read there and classified as any other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include "camera/camera_abi.h"
#include "reader_engine/engine_work_area.h"
#include "shell_test_support.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/support/bmp24_file.h"

namespace reader::test {
namespace {

// Keeps the texts the engine decoded and the symbology it says they came from.
class TextHandler : public DecodeResultHandler {
 public:
  // The handler keeps its results in its own vectors and ignores the record span passed to
  // Classify and Dispatch, so one byte a record is enough.
  std::size_t RecordSize() const override { return 1; }
  void Classify(std::span<std::uint8_t>, reader_engine::EngineResult& result, std::int32_t hint) override {
    // Both vectors grow under one lock, so a text and its hint share an index. The test takes the
    // same mutex before it reads them.
    std::lock_guard lock(mutex);
    // The string is built from a bare pointer, so the copy ends at the first null byte.
    texts.emplace_back(result.text1.data());
    hints.push_back(hint);
  }
  void Dispatch(std::span<std::uint8_t>) override {}

  std::mutex mutex;
  std::vector<std::string> texts;
  std::vector<std::int32_t> hints;
};

struct ViewCase {
  const char* name;
  // Measured in the 640 x 480 view. The 160 x 120 preview is a quarter of that: 12.0 becomes 3
  // pixels a module, 2.4 becomes 0.6.
  double modulePixels;
  bool previewReads;
};

class FullSizeDecodeTest : public testing::TestWithParam<ViewCase> {
 protected:
  // The environment belongs to the whole process, so a value left here would steer the next test's
  // camera.
  void TearDown() override {
    ::unsetenv("TAGSPRITE_CAMERA_SOURCE");
    ::unsetenv("TAGSPRITE_REPLAY_INTERVAL_MS");
  }

  RecordingView view_;
  TextHandler handler_;
  ScratchFolder folder_;
};

TEST_P(FullSizeDecodeTest, TheFullSizeSearchTakesOnlyWhatThePreviewMisses) {
  const ViewCase c = GetParam();
  const std::string text = "http://example.org/view";
  const auto symbol = test_frames::EncodeSymbol(text, 3, symbol::kLevelM);
  ASSERT_TRUE(symbol);
  test_frames::FrameParams params;
  params.modulePixels = c.modulePixels;
  params.blurSigma = 0.6;
  // A version 3 symbol is 29 modules wide. At 12 pixels a module that is 348 pixels, from 126 to
  // 474 across and 46 to 394 down, so the larger case still fits the view.
  params.centreX = 300;
  params.centreY = 220;
  const std::vector<std::uint8_t> grey = test_frames::RenderGreyView(*symbol, params, 640, 480);
  std::vector<std::uint8_t> bgr;
  for (std::uint8_t value : grey) bgr.insert(bgr.end(), 3, value);
  ASSERT_TRUE(test_support::WriteBmp24((folder_.path() / "view.bmp").string(), bgr, 640, 480));
  // Eight frames at the 80 ms set below hold the symbol in view for about 0.64 seconds.
  std::ofstream(folder_.path() / "run.txt") << "view.bmp 8\n";
  ::setenv("TAGSPRITE_CAMERA_SOURCE", ("script:" + (folder_.path() / "run.txt").string()).c_str(), 1);
  ::setenv("TAGSPRITE_REPLAY_INTERVAL_MS", "80", 1);

  ReaderShell shell(view_, handler_);
  ASSERT_TRUE(shell.Create(ReplayLibraryPath())) << shell.error();
  shell.Activate();
  EXPECT_TRUE(WaitFor([&] {
    std::uint32_t ended = 0;
    return shell.CameraProperty(camera::kPropertyEndOfSource, ended) && ended == 1;
  }));
  // Comes before the counters are compared with the texts, as a read landing between the two would
  // make them differ.
  shell.Deactivate();

  const DecodeLoop& loop = shell.decodeLoop();
  std::lock_guard lock(handler_.mutex);
  ASSERT_FALSE(handler_.texts.empty()) << c.name;
  for (const std::string& read : handler_.texts) EXPECT_EQ(read, text) << c.name;
  if (c.previewReads) {
    EXPECT_EQ(loop.FullSizeAttempts(), 0u) << c.name;
  } else {
    EXPECT_GT(loop.FullSizeReads(), 0u) << c.name;
    // Equal counts mean that no text came by way of the preview.
    EXPECT_EQ(loop.FullSizeReads(), handler_.texts.size()) << c.name;
    for (std::int32_t hint : handler_.hints) EXPECT_EQ(hint, reader_engine::kHintQrCode);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, FullSizeDecodeTest,
                         testing::Values(ViewCase{"held close", 12.0, true}, ViewCase{"held far", 2.4, false}),
                         [](const testing::TestParamInfo<ViewCase>& view) {
                           // GoogleTest takes no spaces in a test name, so the suffix is made from
                           // the flag and `name` serves the failure messages.
                           return view.param.previewReads ? std::string("PreviewReads") : std::string("TooSmall");
                         });

}  // namespace
}  // namespace reader::test
