/*
 * Builds the result in one left-to-right pass over the pattern, so a "%s" inside an inserted value
 * is copied as plain text.
 */
#include "reader/core/resource_format.h"

namespace reader {

std::u16string FormatResource(std::u16string_view pattern, std::initializer_list<std::u16string_view> values) {
  std::u16string out;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder =
        pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u's' || pattern[i + 1] == u'd');
    if (!placeholder) {
      out += pattern[i];
      continue;
    }
    if (value != values.end()) out += *value++;
    // Skips the letter after "%", even with no value left.
    ++i;
  }
  return out;
}

}  // namespace reader
