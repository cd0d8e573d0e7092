#pragma once
// Test texts are written in UTF-8 and turned into the Shift_JIS bytes the content code holds.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace content_test {

inline std::string Sj(std::string_view utf8) {
  auto converted = platform::Utf8ToCp932(utf8);
  if (!converted.text) throw std::invalid_argument("test text has no Shift_JIS form");
  return *converted.text;
}

}  // namespace content_test
