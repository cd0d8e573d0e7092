/*
 * Finds where a content really ends and cuts it into key and value pairs for the line-based
 * parsers. ContentLines takes its end from LastNonBlank, so trailing blanks add no lines. The
 * views it returns point into the caller's text, which must outlive them.
 */
#include "reader/core/content_lines.h"

#include "reader/core/find_text.h"

namespace reader {

bool IsContentBlank(char16_t unit) { return unit == u'\r' || unit == u'\n' || unit == u' '; }

std::optional<std::size_t> LastNonBlank(std::u16string_view text) {
  for (std::size_t i = text.size(); i > 0; --i) {
    if (!IsContentBlank(text[i - 1])) return i - 1;
  }
  return std::nullopt;
}

bool KeyIs(std::u16string_view key, std::u16string_view name) {
  // The length test keeps a mere prefix from matching: "SUBJECTS" is not "SUBJECT".
  return key.size() == name.size() && HasPrefixFolded(key, name);
}

std::vector<ContentLine> ContentLines(std::u16string_view text) {
  std::vector<ContentLine> lines;
  const std::optional<std::size_t> last = LastNonBlank(text);
  // An all-blank text gives an end of 0 and therefore no lines.
  const std::size_t end = last ? *last + 1 : 0;
  for (std::size_t start = 0; start < end;) {
    std::size_t valueEnd = 0;
    std::size_t next = 0;
    // An LF further on wins over a nearer CR: in "A:1\rB:2\nC:3" the first line is "A:1\rB:2".
    if (const std::size_t lf = text.find(u'\n', start); lf != std::u16string_view::npos) {
      valueEnd = lf > start && text[lf - 1] == u'\r' ? lf - 1 : lf;
      next = lf + 1;
    } else if (const std::size_t cr = text.find(u'\r', start); cr != std::u16string_view::npos) {
      valueEnd = cr;
      next = cr + 1;
    } else {
      valueEnd = end;
      next = text.size();
    }
    const std::u16string_view line = text.substr(start, valueEnd - start);
    const std::size_t colon = line.find(u':');
    if (colon == std::u16string_view::npos) {
      lines.push_back({{}, line, false});
    } else {
      lines.push_back({line.substr(0, colon), line.substr(colon + 1), true});
    }
    start = next;
  }
  return lines;
}

}  // namespace reader
