/*
 * Compares UTF-16 units one by one, folding both sides when case is ignored. MatchesAt checks no
 * bounds itself, so FindText and HasPrefixFolded make sure that the needle fits before they call
 * it.
 */
#include "reader/core/find_text.h"

#include <algorithm>

namespace reader {
namespace {

bool MatchesAt(std::u16string_view needle, std::u16string_view text, std::size_t p, bool ignoreCase) {
  for (std::size_t i = 0; i < needle.size(); ++i) {
    const char16_t a = text[p + i];
    const char16_t b = needle[i];
    if (ignoreCase ? FoldUnit(a) != FoldUnit(b) : a != b) return false;
  }
  return true;
}

}  // namespace

char16_t FoldUnit(char16_t unit) {
  const bool upperAscii = unit >= u'A' && unit <= u'Z';
  // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign, 0xF7.
  const bool upperLatin1 = unit >= 0xC0 && unit <= 0xDE && unit != 0xD7;
  const bool upperFullWidth = unit >= 0xFF21 && unit <= 0xFF3A;
  return upperAscii || upperLatin1 || upperFullWidth ? static_cast<char16_t>(unit + 0x20) : unit;
}

int FindText(std::u16string_view needle, std::u16string_view text, int start, int end, bool ignoreCase) {
  const int length = static_cast<int>(text.size());
  if (length == 0 || needle.size() > text.size()) return -1;
  if (end <= 0 || end > length) end = length;
  start = std::clamp(start, 0, length - 1);
  // The last position with room for the whole needle: a text of 5 units and a needle of 2 give 3.
  const int lastStart = length - static_cast<int>(needle.size());
  for (int p = start; p < end && p <= lastStart; ++p) {
    if (MatchesAt(needle, text, static_cast<std::size_t>(p), ignoreCase)) return p;
  }
  return -1;
}

bool HasPrefixFolded(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && MatchesAt(prefix, text, 0, true);
}

}  // namespace reader
