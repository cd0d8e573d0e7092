// The engine on the shared 160 x 120 camera frames, each set read as one stream on one work area
// (as the reader reads a camera): the frames whose text the reader shows right must not fall
// below what the engine reaches today.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine_frames.h"
#include "engine_test_support.h"
#include "frame_generator.h"
#include "platform/text_codec.h"
#include "reader_text/text_conversion.h"

namespace {

std::string ShownText(const std::string& text1) {
  return platform::Utf16ToUtf8(reader_text::ConvertText(reader_text::kCharsetUnknown, text1, {}));
}

const std::vector<engine_frames::Frame>& SharedFrames() {
  static const std::vector<engine_frames::Frame> frames = engine_frames::LoadSharedFrames(GLYPH_TESTDATA_DIR);
  return frames;
}

TEST(EngineSharedFrames, DecodeRateFloors) {
  // clang-format off
  const std::map<std::string, int> floors = {
      {"photos-frame160/qrcode-2", 35},
      {"photos-frame160/qrcode-3", 4},
      {"synthetic/reader",         41},
  };
  // clang-format on
  std::map<std::string, int> decoded;
  std::map<std::string, int> frames;
  std::map<std::string, test_frames::EngineRunner> streams;
  for (const engine_frames::Frame& frame : SharedFrames()) {
    auto stream = streams.try_emplace(frame.set, test_frames::kFrameWidth, test_frames::kFrameHeight).first;
    test_frames::EngineRunner& runner = stream->second;
    ++frames[frame.set];
    if (runner.Decode(frame.bgr) == 1 && ShownText(runner.recorded().text1) == frame.expected) ++decoded[frame.set];
  }
  for (const auto& [set, floor] : floors) {
    EXPECT_GT(frames[set], 0) << set << ": no frames under " << GLYPH_TESTDATA_DIR;
    EXPECT_GE(decoded[set], floor) << set << " of " << frames[set];
  }
}

// Photos that only the further attempts read, each on a fresh work area: a symbol shown light on
// dark, one seen at a slant with its alignment pattern covered, and one whose data begin with
// FNC1 (its separators come out as 0x1D).
TEST(EngineSharedFrames, PhotosOnlyTheFurtherAttemptsRead) {
  for (const char* name : {"qr-inv-2.bmp", "_1314.bmp", "gs1-figure-4.15.1-2.bmp"}) {
    const auto frame = std::find_if(SharedFrames().begin(), SharedFrames().end(), [&](const auto& f) {
      return f.set == "photos-frame160/qrcode-2" && f.name == name;
    });
    ASSERT_NE(frame, SharedFrames().end()) << name;
    test_frames::EngineRunner runner(test_frames::kFrameWidth, test_frames::kFrameHeight);
    EXPECT_EQ(runner.Decode(frame->bgr), 1) << name;
    EXPECT_EQ(ShownText(runner.recorded().text1), frame->expected) << name;
  }
}

}  // namespace
