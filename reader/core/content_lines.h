#pragma once
// The pieces the reader's content parsers share: the end of a content before its trailing blanks,
// key comparison, and the lines of the line-based forms (MAILTO, MEMORY).

#include <optional>
#include <string_view>
#include <vector>

namespace reader {

// CR, LF and space: what the parsers skip at the end of a content.
bool IsContentBlank(char16_t unit);

// The position of the last unit that is not blank; nothing for an all-blank text.
std::optional<std::size_t> LastNonBlank(std::u16string_view text);

// `key` is `name` regardless of case and of exactly its length.
bool KeyIs(std::u16string_view key, std::u16string_view name);

// One line of a line-based content: the text before its line end (and before the CR of a CR LF).
struct ContentLine {
  std::u16string_view key;    // up to the first ":"; empty and `hasColon` false for a line without one
  std::u16string_view value;  // after the first ":"
  bool hasColon = false;
};

// The lines of `text`: each ends at the next LF, else at the next CR, else after the last
// non-blank unit.
std::vector<ContentLine> ContentLines(std::u16string_view text);

}  // namespace reader
