#pragma once
// One field of a structured content as the field walkers find it, and where a parser puts it.

#include <cstddef>
#include <string>
#include <string_view>

namespace content {

struct ContentField {
  std::string_view key;
  std::string_view value;  // as it stands in the text (still escaped in the tagged form)
  std::size_t next = 0;    // where the next field starts
};

struct FieldTarget {
  std::string_view key;
  std::string* value;
};

}  // namespace content
