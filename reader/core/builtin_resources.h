#pragma once
// The program's own localised resources (Traditional Chinese), keyed as in resource files.

#include <span>
#include <string_view>

namespace reader {

struct BuiltInText {
  std::string_view key;
  std::u16string_view text;
};

std::span<const BuiltInText> BuiltInTexts();

}  // namespace reader
