#pragma once
// Appending to one of the EngineResult's fixed text buffers, always NUL-terminated, dropping what
// does not fit.

#include <string_view>

#include "reader_engine/engine_result.h"

namespace reader_engine {

// Appends to `text` at `length` while one byte stays free for the terminator.
class TextWriter {
 public:
  explicit TextWriter(EngineText text) : text_(text) {}
  void Put(char byte) {
    if (length_ + 1 < text_.size()) text_[length_++] = byte;
    text_[length_] = '\0';
  }
  void Put(std::string_view bytes) {
    for (const char byte : bytes) Put(byte);
  }

 private:
  EngineText text_;
  std::size_t length_ = 0;
};

}  // namespace reader_engine
