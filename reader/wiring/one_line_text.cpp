/*
 * Turns text into UTF-8 for one output line, writing each line feed that VisibleControls leaves as
 * two characters, a backslash and an n.
 */
#include "reader/wiring/one_line_text.h"

#include "platform/utf16_converter.h"
#include "reader/core/visible_text.h"

namespace reader {

std::string OneLine(std::u16string_view text) {
  std::string line;
  for (const char c : platform::Utf16ToUtf8(VisibleControls(text))) {
    if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  return line;
}

std::string OneLine(std::string_view utf8) { return OneLine(platform::Utf8ToUtf16(utf8).value_or(u"\uFFFD")); }

}  // namespace reader
