#pragma once
// The 13-bit values of the kanji mode and back. A Shift_JIS code from 0x8140 to 0x9FFC loses
// 0x8140, one from 0xE040 to 0xEBBF loses 0xC140; the offset's high byte times 0xC0 plus its low
// byte is the value. Reading a value back gives the offset, row times 0x100 plus column, and the
// range it came from. Which range an offset goes back to has two wordings that agree on every
// value an encoder writes and differ for the values 5949-5951 alone (offsets 0x1EBD-0x1EBF):
// each decoder keeps its own, by name.

namespace symbol {

inline constexpr unsigned kKanjiRowLength = 0xC0;
inline constexpr unsigned kKanjiFirstRangeStart = 0x8140;
inline constexpr unsigned kKanjiFirstRangeEnd = 0x9FFC;
inline constexpr unsigned kKanjiSecondRangeOffset = 0xC140;  // taken off codes from 0xE040
inline constexpr unsigned kKanjiRowBoundary = 0x1F00;        // the first offset of the second range

// The value of a code in one of the two ranges (see IsKanjiPair).
constexpr unsigned KanjiValue(unsigned code) {
  const unsigned offset = code - (code <= kKanjiFirstRangeEnd ? kKanjiFirstRangeStart : kKanjiSecondRangeOffset);
  return (offset >> 8) * kKanjiRowLength + (offset & 0xFFu);
}

// Row times 0x100 plus column of a 13-bit value.
constexpr unsigned KanjiOffset(unsigned value) { return (value / kKanjiRowLength) * 0x100 + value % kKanjiRowLength; }

// The editor's rule: offsets below the second range's first row go back into the first range.
// Values 5949-5951 give 0x9FFD-0x9FFF.
constexpr unsigned KanjiCodeByRowBoundary(unsigned value) {
  const unsigned offset = KanjiOffset(value);
  return offset + (offset < kKanjiRowBoundary ? kKanjiFirstRangeStart : kKanjiSecondRangeOffset);
}

// The reader's rule: an offset goes back into the first range while the code stays within it.
// Values 5949-5951 give 0xDFFD-0xDFFF.
constexpr unsigned KanjiCodeByFirstRangeEnd(unsigned value) {
  const unsigned offset = KanjiOffset(value);
  return offset +
         (offset + kKanjiFirstRangeStart <= kKanjiFirstRangeEnd ? kKanjiFirstRangeStart : kKanjiSecondRangeOffset);
}

}  // namespace symbol
