/*
 * Writes the outcome of one engine call as a tab-separated line and compares two such lines. The
 * classifier fills a KeptResult during the call, and DescribeEngineCall joins it with the header
 * values still in the block, so it has to run before the next call on that block.
 */
#include "tests/reader_engine/engine_call_line.h"

#include <cstdio>

#include "reader_engine/engine_work_area.h"
#include "tests/reader_engine/frame_generator.h"
#include "tests/support/hex_text.h"

namespace test_frames {
namespace {

// Both written and searched for below, so the two functions have to share this exact text.
constexpr std::string_view kReadField = "\tread ";

void Keep(void* record, reader_engine::EngineResult& result, std::int32_t) {
  *static_cast<KeptResult*>(record) = {result.rawType, result.text1.data(), result.text2.data()};
}

}  // namespace

reader_engine::ResultClassifier KeepingClassifier(KeptResult& kept) { return {&Keep, &kept}; }

std::string DescribeEngineCall(const std::string& set, const std::string& name, int call, std::span<std::uint8_t> block,
                               std::int32_t code, const KeptResult& kept) {
  const reader_engine::EngineHeader& header = *reader_engine::LayOutWorkArea(block, kFrameWidth, kFrameHeight)->header;
  char state[96];
  // Seventeen significant digits tell any two different finite doubles apart, so equal text means
  // equal gamma.
  std::snprintf(state, sizeof state, "state %d %d %.17g %d", header.meanCode, header.thresholdBias, header.gamma,
                header.symbologyHint);
  std::string line = set + "\t" + name + "\t" + std::to_string(call) + "\t" + state;
  if (code == 1) {
    return line + std::string(kReadField) + "1 " + std::to_string(kept.rawType) + " " +
           test_support::HexText(kept.text1) + " " + test_support::HexText(kept.text2);
  }
  return line + std::string(kReadField) + std::to_string(code) + " -";
}

bool KeepsDesignCall(const std::string& designLine, const std::string& line) {
  const std::size_t split = designLine.rfind(kReadField);
  if (split == std::string::npos ||
      line.compare(0, split + kReadField.size(), designLine, 0, split + kReadField.size()) != 0) {
    return false;
  }
  // The space after the 1 keeps a code such as 12 from matching. After "read -97 -" the new line
  // may hold any result.
  const bool designRead = designLine.compare(split, kReadField.size() + 2, std::string(kReadField) + "1 ") == 0;
  return !designRead || line == designLine;
}

}  // namespace test_frames
