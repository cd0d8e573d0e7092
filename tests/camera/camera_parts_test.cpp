// The pieces both camera libraries are made of: byte order, sources, replay scripts.
#include <gtest/gtest.h>

#include <vector>

#include "camera/camera_source.h"
#include "camera/frame_packing.h"
#include "camera/replay_script.h"
#include "camera/webcam_mode.h"

namespace camera {
namespace {

// Each group of four bytes has its halves swapped: U Y V Y, here 10 11 12 13, comes out as V Y U
// Y, 12 13 10 11. Rows are joined without their padding, so the second row's 32 follows directly
// on the first row's 21.
TEST(FramePacking, ReordersUyvyIntoVSecondYUFirstY) {
  // Two rows of two pixel pairs, a stride with four bytes of padding.
  const std::vector<std::uint8_t> uyvy = {10, 11, 12, 13, 20, 21, 22, 23, 0, 0, 0, 0,
                                          30, 31, 32, 33, 40, 41, 42, 43, 0, 0, 0, 0};
  // The comparison covers size as well as bytes, so this also pins two bytes per pixel, 4 * 2 * 2
  // = 16. A byte the packer skipped would still read 0xEE.
  std::vector<std::uint8_t> packed(PackedFrameBytes(4, 2), 0xEE);
  PackUyvyFrame(uyvy, 12, 4, 2, packed);
  EXPECT_EQ(packed, (std::vector<std::uint8_t>{12, 13, 10, 11, 22, 23, 20, 21, 32, 33, 30, 31, 42, 43, 40, 41}));
}

TEST(FramePacking, RefusesShortInputAndOddWidths) {
  std::vector<std::uint8_t> packed(PackedFrameBytes(4, 2), 0xEE);
  // Two rows at a stride of 8 need 16 bytes; 15 is one short.
  PackUyvyFrame(std::vector<std::uint8_t>(15), 8, 4, 2, packed);
  // The input is ample here, so the refusal can come only from the width: 3 would cut a pixel pair
  // that shares its U and V.
  PackUyvyFrame(std::vector<std::uint8_t>(64), 8, 3, 2, packed);
  EXPECT_EQ(packed, std::vector<std::uint8_t>(16, 0xEE));
}

TEST(CameraSource, ParsesEveryKindAndRefusesUnknownOnes) {
  struct Case {
    const char* text;
    SourceKind kind;
    const char* argument;
  };
  // clang-format off
  const Case cases[] = {
      {"v4l2:/dev/video3", SourceKind::kV4l2, "/dev/video3"},
      {"file:/tmp/a b.mkv", SourceKind::kFile, "/tmp/a b.mkv"},
      {"images:/tmp/f/*.png", SourceKind::kImages, "/tmp/f/*.png"},
      {"script:run.txt", SourceKind::kScript, "run.txt"},
      {"test", SourceKind::kTest, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<CameraSource> source = ParseCameraSource(c.text);
    // An assertion, because the lines below dereference the optional.
    ASSERT_TRUE(source) << c.text;
    EXPECT_EQ(source->kind, c.kind) << c.text;
    EXPECT_EQ(source->argument, c.argument) << c.text;
  }
  // An empty text stands for the default camera. Its device depends on the machine, so the test
  // compares with the lookup and not with a fixed path.
  EXPECT_EQ(ParseCameraSource("")->kind, SourceKind::kV4l2);
  EXPECT_EQ(ParseCameraSource("")->argument, FirstV4l2Device());
  EXPECT_FALSE(ParseCameraSource("rtsp://camera"));
  // A file source needs an argument, while "test" above does without one.
  EXPECT_FALSE(ParseCameraSource("file:"));
}

TEST(ReplayScript, ReadsEntriesCountsAndBlankFrames) {
  // Five lines give three entries, as the comment and the empty line add none. A relative name is
  // joined to the script's folder and an absolute one is kept.
  const auto entries = ParseReplayScript("# held symbol\nqr.png 3\n\nblank\n/abs/card.bmp 1\n", "/scripts");
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].path, "/scripts/qr.png");
  EXPECT_EQ((*entries)[0].count, 3);
  // An empty path is how a blank frame is stored.
  EXPECT_EQ((*entries)[1].path, "");
  EXPECT_EQ((*entries)[2].path, "/abs/card.bmp");
  for (const char* bad : {"qr.png 0\n", "qr.png x\n", "qr.png 2 3\n", "qr.png -1\n"}) {
    EXPECT_FALSE(ParseReplayScript(bad, "/s")) << bad;
  }
}

TEST(ReplayScript, BoundsTheFramesOfAScriptAndFindsTheEntryOfEachFrame) {
  EXPECT_TRUE(ParseReplayScript("qr.png 100000000\n", "/s"));
  // The bound is on the sum: 60000000 + 40000001 is one above the 100000000 accepted above, though
  // each count alone is below it. 99999999999 does not even fit 32 bits.
  for (const char* tooMany : {"qr.png 2000000000\n", "qr.png 99999999999\n", "qr.png 60000000\nblank 40000001\n"}) {
    EXPECT_FALSE(ParseReplayScript(tooMany, "/s")) << tooMany;
  }
  // Counts 3, 1 and 2 make six frames: 0 to 2 show a.png, 3 is blank, 4 and 5 show b.png.
  const ReplaySchedule schedule({{"a.png", 3}, {"", 1}, {"b.png", 2}});
  ASSERT_EQ(schedule.frames(), 6u);
  const std::size_t entries[] = {0, 0, 0, 1, 2, 2};
  for (std::size_t frame = 0; frame < 6; ++frame) EXPECT_EQ(schedule.EntryOfFrame(frame), entries[frame]) << frame;
}

}  // namespace
// What a webcam offers, and the mode it is asked for.
TEST(WebcamMode, TakesTheLargestPictureAtFifteenFramesOrMoreThenRawBeforeJpeg) {
  // GStreamer must be initialised before the caps functions below are used.
  ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
  struct Case {
    const char* offered;
    const char* setting;
    const char* chosen;  // nothing: no mode shared
  };
  // The later rows in turn: at equal size raw wins though it is listed second; a rate range is
  // settled at its top, 30/1; an explicit setting reaches 1080p, which the default leaves out; 10
  // frames a second alone gives no mode.
  const Case cases[] = {
      // 720p raw only at 10 frames a second; as JPEG at 30; 1080p above the default's bound.
      {"video/x-raw,format=YUY2,width=1280,height=720,framerate=10/1;"
       "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1;"
       "image/jpeg,width=1280,height=720,framerate=30/1;image/jpeg,width=1920,height=1080,framerate=30/1",
       "", "image/jpeg, width=(int)1280, height=(int)720, framerate=(fraction)30/1"},
      {"image/jpeg,width=640,height=480,framerate=30/1;video/x-raw,format=YUY2,width=640,height=480,framerate=30/1", "",
       "video/x-raw, format=(string)YUY2, width=(int)640, height=(int)480, framerate=(fraction)30/1"},
      {"video/x-raw,format=YUY2,width=1280,height=720,framerate=[5/1,30/1]", "",
       "video/x-raw, format=(string)YUY2, width=(int)1280, height=(int)720, framerate=(fraction)30/1"},
      {"image/jpeg,width=1920,height=1080,framerate=30/1;image/jpeg,width=1280,height=720,framerate=30/1",
       "image/jpeg,width=1920,height=1080", "image/jpeg, width=(int)1920, height=(int)1080, framerate=(fraction)30/1"},
      {"video/x-raw,format=YUY2,width=1280,height=720,framerate=10/1", "", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    GstCaps* wanted = camera::WantedModes(camera::SourceKind::kV4l2, c.setting, error);
    ASSERT_NE(wanted, nullptr) << error;
    GstCaps* offered = gst_caps_from_string(c.offered);
    GstCaps* chosen = camera::ChooseBestMode(offered, wanted);
    if (c.chosen == nullptr) {
      EXPECT_EQ(chosen, nullptr) << c.offered;
    } else {
      ASSERT_NE(chosen, nullptr) << c.offered;
      gchar* text = gst_caps_to_string(chosen);
      EXPECT_STREQ(text, c.chosen) << c.offered;
      g_free(text);
      // The chosen caps are a reference of their own, released apart from the offered and wanted
      // ones.
      gst_caps_unref(chosen);
    }
    gst_caps_unref(offered);
    gst_caps_unref(wanted);
  }
  std::string error;
  EXPECT_EQ(camera::WantedModes(camera::SourceKind::kV4l2, "video/x-raw,width=", error), nullptr);
  EXPECT_NE(error.find("TAGSPRITE_CAMERA_CAPS"), std::string::npos);
  // The string still holds the message of the call before, so finding it empty afterwards shows
  // that the call clears it. That is how a null meaning "no constraint" is told from a null
  // meaning failure.
  EXPECT_EQ(camera::WantedModes(camera::SourceKind::kFile, "", error), nullptr);  // a file plays as it is
  EXPECT_TRUE(error.empty());
}

}  // namespace camera
