#pragma once
// Splitting a Shift_JIS content into numeric, alphanumeric, 8-bit byte and kanji segments. Every
// operation looks at `rest`, the text from the current position to its end.

#include <string_view>

#include "symbol/data_modes.h"
#include "symbol/version_table.h"

namespace symbol {

enum RunKind : int { kRunDigits = 0, kRunAlphanumeric = 1, kRunKanji = 2 };

// Digits or alphanumeric bytes in a row at the start of `rest`; for kanji, the bytes of the kanji
// pairs in a row.
int CountRun(std::string_view rest, RunKind kind);

// CountRun, but stops counting at `limit`: enough to compare a run with a threshold.
int CountRunUpTo(std::string_view rest, RunKind kind, int limit);

// Mode of the segment that starts at the first byte of `rest` (which must not be empty).
DataMode ChooseMode(std::string_view rest, VersionGroup group);

// Bytes of the segment of `mode` that starts at the first byte of `rest`; at least 1 for the mode
// ChooseMode gave.
int SegmentLength(std::string_view rest, DataMode mode, VersionGroup group);

}  // namespace symbol
