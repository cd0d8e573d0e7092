/*
 * Replaces unsafe units one for one, so the result keeps the length of the input.
 */
#include "reader/core/safe_file_name.h"

namespace reader {
namespace {

constexpr char16_t kReplacement = u'_';

bool IsUnsafeUnit(char16_t unit) { return unit == u'/' || unit == u'\\' || unit < 0x20 || unit == 0x7F; }

}  // namespace

std::u16string SafeFileNamePart(std::u16string_view part) {
  std::u16string safe(part);
  for (char16_t& unit : safe) {
    if (IsUnsafeUnit(unit)) unit = kReplacement;
  }
  // In "..." the first two dots become "__" and the third stays, since no pair is left.
  for (std::size_t at = safe.find(u".."); at != std::u16string::npos; at = safe.find(u"..", at)) {
    safe[at] = safe[at + 1] = kReplacement;
  }
  if (!safe.empty() && safe.front() == u'.') safe.front() = kReplacement;
  return safe;
}

}  // namespace reader
