/*
 * Remembers the last decoded content and tells whether a new result differs from it. Each text has
 * a fixed slot in one buffer, with its length kept beside it; a differing type, length or byte
 * makes the content new.
 */
#include "reader/shell/decoded_content.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace reader {
namespace {

std::size_t TextLength(reader_engine::EngineText text) { return ::strnlen(text.data(), text.size()); }

}  // namespace

DecodedContent::DecodedContent() : bytes_(new (std::nothrow) char[kSize]) {}

bool DecodedContent::Replace(const reader_engine::EngineResult& result) {
  // Without a buffer nothing can be compared, so every result counts as new.
  if (bytes_ == nullptr) return true;
  const reader_engine::EngineText texts[] = {result.text1, result.text2, result.text3, result.text4, result.text5};
  bool same = kept_ && rawType_ == result.rawType;
  for (int i = 0; i < reader_engine::kEngineTextCount; ++i) {
    const std::size_t length = TextLength(texts[i]);
    char* slot = bytes_.get() + static_cast<std::size_t>(i) * reader_engine::kEngineTextSize;
    // The comparison must precede the copy, which overwrites the slot. With "ABC" kept and "AB"
    // arriving, the lengths 3 and 2 differ, so the matching prefix does not pass as the same text.
    same = same && length == lengths_[i] && std::equal(texts[i].data(), texts[i].data() + length, slot);
    std::copy_n(texts[i].data(), length, slot);
    lengths_[i] = length;
  }
  rawType_ = result.rawType;
  kept_ = true;
  return !same;
}

}  // namespace reader
