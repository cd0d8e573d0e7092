/*
 * Splits text greedily, one segment at a time and without looking back. ChooseMode picks a mode
 * from the first byte and a short window after it, then SegmentLength measures how far that mode
 * runs before another becomes cheaper. The caller drops that many bytes and asks again with the
 * remaining text. Nothing is stored between calls, and both calls must get the same VersionGroup,
 * because the thresholds that guarantee progress come from one row.
 */
#include "symbol/segmentation.h"

#include <algorithm>

#include "symbol/character_classes.h"
#include "symbol/mode_thresholds.h"

namespace symbol {
namespace {

unsigned char ByteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// A lone lead byte at the end of the text is no pair; the length test also keeps the second read
// in bounds.
bool KanjiPairAt(std::string_view text, std::size_t i) {
  return i + 1 < text.size() && IsKanjiPair(ByteAt(text, i), ByteAt(text, i + 1));
}

std::size_t WindowOf(std::string_view rest, int threshold) {
  return std::min(static_cast<std::size_t>(threshold), rest.size());
}

bool AnyNonAlphanumeric(std::string_view window) {
  return std::any_of(window.begin(), window.end(),
                     [](char c) { return !IsAlphanumeric(static_cast<unsigned char>(c)); });
}

bool AnyLetterOrSymbol(std::string_view window) {
  return std::any_of(window.begin(), window.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return IsAlphanumeric(byte) && !IsDigit(byte);
  });
}

// Stops at the first digit run long enough to pay for a numeric segment. In versions 1-9, "AB" and
// 13 digits gives 2, while "AB" and 12 digits gives 14.
int AlphanumericSegmentLength(std::string_view rest, const ModeThresholds& t) {
  std::size_t q = 0;
  while (q < rest.size() && !KanjiPairAt(rest, q) && IsAlphanumeric(ByteAt(rest, q)) &&
         CountRunUpTo(rest.substr(q), kRunDigits, t.digitRunEndingAlphanumeric) < t.digitRunEndingAlphanumeric) {
    ++q;
  }
  return static_cast<int>(q);
}

// Gives at least 1 after ChooseMode only while T1 does not exceed T5 or T6, and T3 does not exceed
// T6. Otherwise the run that chose byte mode could end it at once.
int ByteSegmentLength(std::string_view rest, const ModeThresholds& t) {
  std::size_t q = 0;
  while (q < rest.size() && !KanjiPairAt(rest, q) &&
         CountRunUpTo(rest.substr(q), kRunDigits, t.digitRunEndingByte) < t.digitRunEndingByte &&
         CountRunUpTo(rest.substr(q), kRunAlphanumeric, t.alphanumericRunEndingByte) < t.alphanumericRunEndingByte) {
    ++q;
  }
  return static_cast<int>(q);
}

}  // namespace

// A negative limit counts nothing. Kanji advance by two bytes, so an odd limit can be passed by
// one: limit 3 gives 4 for two pairs.
int CountRunUpTo(std::string_view rest, RunKind kind, int limit) {
  const auto cap = static_cast<std::size_t>(std::max(limit, 0));
  std::size_t n = 0;
  switch (kind) {
    case kRunDigits:
      while (n < cap && n < rest.size() && IsDigit(ByteAt(rest, n))) ++n;
      break;
    case kRunAlphanumeric:
      while (n < cap && n < rest.size() && IsAlphanumeric(ByteAt(rest, n))) ++n;
      break;
    case kRunKanji:
      while (n < cap && KanjiPairAt(rest, n)) n += 2;
      break;
  }
  return static_cast<int>(n);
}

int CountRun(std::string_view rest, RunKind kind) {
  return CountRunUpTo(rest, kind, static_cast<int>(std::min<std::size_t>(rest.size(), 0x7FFFFFFF)));
}

// Kanji is tested first because its lead byte would otherwise select byte mode. In versions 1-9,
// "123A" becomes alphanumeric, since the A lies within 7 bytes, but "1234567A" starts numeric.
DataMode ChooseMode(std::string_view rest, VersionGroup group) {
  const ModeThresholds& t = ThresholdsOf(group);
  if (rest.empty()) return kModeByte;
  if (KanjiPairAt(rest, 0)) return kModeKanji;
  const unsigned char first = ByteAt(rest, 0);
  if (!IsAlphanumeric(first)) return kModeByte;
  if (IsDigit(first)) {
    if (AnyNonAlphanumeric(rest.substr(0, WindowOf(rest, t.digitLookAheadForByte)))) return kModeByte;
    if (AnyLetterOrSymbol(rest.substr(0, WindowOf(rest, t.digitLookAheadForAlphanumeric)))) return kModeAlphanumeric;
    return kModeNumeric;
  }
  if (AnyNonAlphanumeric(rest.substr(0, WindowOf(rest, t.letterLookAheadForByte)))) return kModeByte;
  return kModeAlphanumeric;
}

int SegmentLength(std::string_view rest, DataMode mode, VersionGroup group) {
  const ModeThresholds& t = ThresholdsOf(group);
  switch (mode) {
    case kModeNumeric: return CountRun(rest, kRunDigits);
    case kModeAlphanumeric: return AlphanumericSegmentLength(rest, t);
    case kModeByte: return ByteSegmentLength(rest, t);
    case kModeKanji: return CountRun(rest, kRunKanji);
  }
  return 0;
}

}  // namespace symbol
