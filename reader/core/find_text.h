#pragma once
// The text search the reader's content parsers use on UTF-16 texts.

#include <string_view>

namespace reader {

// The first position p with start <= p < end at which the whole needle occurs in `text` (it may
// run past end, not past the end of the text), or -1. An end of 0 or beyond the text means the
// end of the text; a start beyond the text is taken as its last position. With ignoreCase,
// units are compared after case folding.
int FindText(std::u16string_view needle, std::u16string_view text, int start = 0, int end = 0, bool ignoreCase = false);

// Case folding of one 16-bit unit: ASCII, Latin-1 and the full-width Latin letters.
char16_t FoldUnit(char16_t unit);

// True when `text` begins with the whole of `prefix`, units compared after case folding.
bool HasPrefixFolded(std::u16string_view text, std::u16string_view prefix);

}  // namespace reader
