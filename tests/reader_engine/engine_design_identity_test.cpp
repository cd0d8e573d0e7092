// The design's own path is kept exactly: over a stream of kept frames on one work area, every
// call leaves the persistent values the design leaves and reads what the design reads
// (design_stream.txt holds what the design's path alone made of them); the further attempts may
// read only where the design read nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "reader_engine/engine.h"
#include "reader_engine/engine_work_area.h"
#include "tests/reader_engine/engine_call_line.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/reader_engine/pgm_frames.h"

namespace reader_engine {
namespace {

const std::string kFrames = std::string(GLYPH_TEST_FIXTURES) + "/reader_engine/";

std::string Field(const std::string& line, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = line.find('\t', start) + 1;
  return line.substr(start, line.find('\t', start) - start);
}

TEST(EngineDesignPath, AStreamKeepsTheDesignsResultsAndAdaptation) {
  std::ifstream design(kFrames + "design_stream.txt");
  std::vector<std::uint8_t> block(
      static_cast<std::size_t>(EngineWorkSize(test_frames::kFrameWidth, test_frames::kFrameHeight)));
  int calls = 0;
  int designReads = 0;
  int reads = 0;
  for (std::string expected; std::getline(design, expected); ++calls) {
    const std::string name = Field(expected, 1);
    const auto grey = test_frames::ReadPgmFrame(kFrames + name);
    ASSERT_TRUE(grey) << name;
    test_frames::KeptResult kept;
    const std::int32_t code = EngineDecodeFrame(*grey, block, test_frames::kFrameWidth, test_frames::kFrameHeight, 8,
                                                test_frames::KeepingClassifier(kept));
    const std::string line = test_frames::DescribeEngineCall("stream", name, calls, block, code, kept);
    EXPECT_TRUE(test_frames::KeepsDesignCall(expected, line)) << "design: " << expected << "\nnow:    " << line;
    designReads += expected.find("\tread 1 ") != std::string::npos ? 1 : 0;
    reads += code == 1 ? 1 : 0;
  }
  EXPECT_EQ(calls, 13);
  EXPECT_EQ(designReads, 5);
  EXPECT_GE(reads, designReads + 3);  // the further attempts read photos the design misses
}

}  // namespace
}  // namespace reader_engine
