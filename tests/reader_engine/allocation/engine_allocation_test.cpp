// The engine allocates nothing per frame: not for a frame its design's path reads, not for one
// only its further attempts read, and not for one it misses after every attempt.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "reader_engine/full_size_search.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/reader_engine/pgm_frames.h"

namespace reader_engine {
namespace {

std::array<char, kEngineTextSize> keptText{};

void KeepText(void*, EngineResult& result, std::int32_t) {
  std::copy(result.text1.begin(), result.text1.end(), keptText.begin());
}

TEST(EngineAllocations, NoneAroundEngineDecodeFrame) {
  struct Case {
    const char* file;
    bool decoded;
  };
  // A photo the design's path reads, one only the further attempts read, one only their finder
  // run search reads, one nothing reads.
  const Case cases[] = {{"q2-128.pgm", true}, {"q2-199b.pgm", true}, {"q2-1086.pgm", true}, {"q2-1132.pgm", false}};
  std::vector<std::uint8_t> block(
      static_cast<std::size_t>(EngineWorkSize(test_frames::kFrameWidth, test_frames::kFrameHeight)));
  const ResultClassifier classifier{&KeepText, nullptr};
  {
    const std::size_t before = HeapAllocationCount();
    const auto probe = std::make_unique<int>(1);
    ASSERT_GT(HeapAllocationCount(), before) << "the allocation hook is not in place";
  }
  for (const Case& c : cases) {
    const auto grey = test_frames::ReadPgmFrame(std::string(GLYPH_TEST_FIXTURES) + "/reader_engine/" + c.file);
    ASSERT_TRUE(grey) << c.file;
    std::fill(block.begin(), block.end(), std::uint8_t{0});
    const std::size_t before = HeapAllocationCount();
    const std::int32_t code =
        EngineDecodeFrame(*grey, block, test_frames::kFrameWidth, test_frames::kFrameHeight, 8, classifier);
    EXPECT_EQ(HeapAllocationCount() - before, 0u) << c.file;
    EXPECT_EQ(code == 1, c.decoded) << c.file;
  }
}

TEST(EngineAllocations, NoneAroundTheFullSizeSearch) {
  // A 1280 x 720 view with a small symbol, read on the frame itself, and an empty one that goes
  // through every level and cut.
  const auto symbol = test_frames::EncodeSymbol(test_frames::VersionFrameText(4), 4, symbol::kLevelM);
  ASSERT_TRUE(symbol);
  test_frames::FrameParams params;
  params.modulePixels = 2.0;
  params.centreX = 900;
  params.centreY = 300;
  params.blurSigma = 0.5;
  const std::vector<std::uint8_t> read = test_frames::RenderGreyView(*symbol, params, 1280, 720);
  const std::vector<std::uint8_t> empty(read.size(), 180);
  std::vector<std::uint8_t> block(FullSizeWorkSize(1280, 720));
  const ResultClassifier classifier{&KeepText, nullptr};
  for (const auto* view : {&read, &empty}) {
    const std::size_t before = HeapAllocationCount();
    const std::int32_t code = EngineDecodeFullSize(*view, 1280, 720, block, classifier);
    EXPECT_EQ(HeapAllocationCount() - before, 0u);
    EXPECT_EQ(code, view == &read ? 1 : 0);
  }
}

}  // namespace
}  // namespace reader_engine
