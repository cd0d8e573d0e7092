#pragma once
// An engine result over buffers of its own, as a decoder leaves it, for classifying in tests.

#include <algorithm>
#include <array>
#include <string_view>

#include "reader_engine/engine_result.h"

namespace reader::test {

class EngineResultFixture {
 public:
  EngineResultFixture(std::uint32_t rawType, std::initializer_list<std::string_view> texts)
      : result_{rawType, buffers_[0], buffers_[1], buffers_[2], buffers_[3], buffers_[4]} {
    std::size_t i = 0;
    for (const std::string_view text : texts) {
      std::copy_n(text.begin(), std::min(text.size(), kSize - 1), buffers_[i++].begin());
    }
  }
  EngineResultFixture(const EngineResultFixture&) = delete;
  EngineResultFixture& operator=(const EngineResultFixture&) = delete;

  reader_engine::EngineResult& result() { return result_; }

 private:
  static constexpr std::size_t kSize = reader_engine::kEngineTextSize;
  std::array<std::array<char, kSize>, reader_engine::kEngineTextCount> buffers_{};
  reader_engine::EngineResult result_;
};

}  // namespace reader::test
