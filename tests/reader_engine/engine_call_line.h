#pragma once
// One engine call as one line of text, for comparing what two builds make of the same frames:
// set, frame, call, the header's persistent values after the call (meanCode, thresholdBias,
// gamma, symbologyHint), then "read 1" with the raw type and text1 and text2 in hex when a
// symbol was read, or "read" with the return value and "-".

#include <cstdint>
#include <span>
#include <string>

#include "reader_engine/engine.h"

namespace test_frames {

struct KeptResult {
  std::uint32_t rawType = 0;
  std::string text1;
  std::string text2;
};

// A classifier that copies the result into `kept`.
reader_engine::ResultClassifier KeepingClassifier(KeptResult& kept);

// The line of a call that returned `code` on the 160 x 120 work area `block`.
std::string DescribeEngineCall(const std::string& set, const std::string& name, int call, std::span<std::uint8_t> block,
                               std::int32_t code, const KeptResult& kept);

// True when `line` keeps what `designLine` shows: the same persistent values after the call, and
// the same result wherever the design's line read a symbol. A call the design missed may read one.
bool KeepsDesignCall(const std::string& designLine, const std::string& line);

}  // namespace test_frames
