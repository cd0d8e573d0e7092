#pragma once
// The content of the last decoded frame, kept so that a new symbol is told from the one held in
// view: the engine's raw type and its five texts (each up to its NUL). The buffer is allocated
// once, with the decode thread's other buffers; comparing and keeping allocate nothing.

#include <cstdint>
#include <memory>

#include "reader_engine/engine_result.h"

namespace reader {

class DecodedContent {
 public:
  DecodedContent();
  bool ready() const { return bytes_ != nullptr; }
  // Keeps `result` as the last content; true when it differs from the one kept before (or none was).
  bool Replace(const reader_engine::EngineResult& result);
  // A frame without a symbol: the next content is new whatever it is.
  void Forget() { kept_ = false; }

 private:
  static constexpr std::size_t kSize = reader_engine::kEngineTextSize * reader_engine::kEngineTextCount;
  std::unique_ptr<char[]> bytes_;
  std::size_t lengths_[reader_engine::kEngineTextCount] = {};
  std::uint32_t rawType_ = 0;
  bool kept_ = false;
};

}  // namespace reader
