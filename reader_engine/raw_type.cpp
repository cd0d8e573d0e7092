/*
 * Sorts decoded QR content into a raw type code by its opening bytes or by a marker inside it.
 * ClassifyRawType looks at text2 first and turns to text1 only when text2 is empty. The rule table
 * is then walked in order and the first match decides, so a rule's place matters as much as its
 * pattern. The helpers work on views into the caller's buffers; RemoveFront alone writes to text1.
 */
#include "reader_engine/raw_type.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace reader_engine {
namespace {

enum class Test {
  kBeginsWith,          // over the shorter of text and pattern; an empty text never matches
  kContains,            // anywhere
  kContainsAfterFirst,  // anywhere from the second byte on
};

struct RawTypeRule {
  Test test;
  std::string_view pattern;
  RawType code;
  int removedBytes;  // taken off the front of text1 when the text is at least this long
  // When set, the rule's code needs one of these right after the pattern; else otherCode.
  std::array<std::string_view, 2> followers;
  RawType otherCode;
};

// The content rules for text1, in the order they are tried; all ignore letter case.
// clang-format off
constexpr std::array<RawTypeRule, 16> kText1Rules{{
    {Test::kBeginsWith, "PE:", kRawNoAction, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "TEL", kRawCall, 4, {}, kRawNoAction},
    {Test::kBeginsWith, "wtai://wp/mc;", kRawCallPage, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "http", kRawWeb, 0, {"://", "s://"}, kRawNoAction},
    {Test::kBeginsWith, "SMS", kRawShortMessage, 0, {":", "TO:"}, kRawNoAction},
    {Test::kBeginsWith, "SMTP", kRawMail, 5, {}, kRawNoAction},
    {Test::kBeginsWith, "BEGIN:VCARD", kRawVcard, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "BEGIN:VCALENDAR", kRawVcalendar, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "MEBKM:", kRawBookmark, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "MATMSG:", kRawMailMessage, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "MECARD:", kRawMecard, 0, {}, kRawNoAction},
    {Test::kContains, "http://", kRawTextWithUrl, 0, {}, kRawNoAction},
    {Test::kContains, "https://", kRawTextWithUrl, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "MAILTO:", kRawMailto, 0, {}, kRawNoAction},
    {Test::kBeginsWith, "Memory:", kRawMemory, 0, {}, kRawNoAction},
    {Test::kContainsAfterFirst, "@", kRawMail, 0, {}, kRawNoAction},
}};
// clang-format on

constexpr std::string_view kDataHeaderTag = "D:";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Compares as far as the shorter side goes, so both "te" and "telephone" match "TEL".
bool BeginsWith(std::string_view text, std::string_view pattern) {
  const std::size_t n = std::min(text.size(), pattern.size());
  return n > 0 && SameIgnoringCase(text.substr(0, n), pattern.substr(0, n));
}

bool ContainsFrom(std::string_view text, std::string_view pattern, std::size_t from) {
  // The bound is written as a sum because the sizes are unsigned: subtracting a longer pattern
  // from a short text would wrap around.
  for (std::size_t p = from; p + pattern.size() <= text.size(); ++p) {
    if (SameIgnoringCase(text.substr(p, pattern.size()), pattern)) return true;
  }
  return false;
}

bool Matches(const RawTypeRule& rule, std::string_view text) {
  switch (rule.test) {
    case Test::kBeginsWith: return BeginsWith(text, rule.pattern);
    case Test::kContains: return ContainsFrom(text, rule.pattern, 0);
    case Test::kContainsAfterFirst: return ContainsFrom(text, rule.pattern, 1);
  }
  return false;
}

// For "SMSTO:12" the rest is "TO:12" and the second follower matches; "SMSabc" leaves "abc" and
// gets otherCode.
RawType CodeAfterFollowers(const RawTypeRule& rule, std::string_view text) {
  if (rule.followers[0].empty()) return rule.code;
  // substr throws when its start lies past the end, hence the min for a text shorter than the
  // pattern.
  const std::string_view rest = text.substr(std::min(text.size(), rule.pattern.size()));
  for (const std::string_view follower : rule.followers) {
    if (BeginsWith(rest, follower)) return rule.code;
  }
  return rule.otherCode;
}

// The text up to its terminator, or the whole buffer when a decoder left none.
std::string_view TextOf(std::span<const char> buffer) {
  const auto end = std::find(buffer.begin(), buffer.end(), '\0');
  return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.begin()));
}

void RemoveFront(EngineText text1, std::size_t textLength, std::size_t count) {
  // Source and target overlap, which memmove allows. For "TEL:12" with count 4, "12" moves to the
  // front and bytes 2 to 5 become NUL. The count must not exceed textLength, or the unsigned
  // difference wraps.
  std::memmove(text1.data(), text1.data() + count, textLength - count);
  std::fill(text1.begin() + static_cast<std::ptrdiff_t>(textLength - count),
            text1.begin() + static_cast<std::ptrdiff_t>(textLength), '\0');
}

}  // namespace

RawType ClassifyRawType(EngineText text1, std::span<const char, kEngineTextSize> text2) {
  const std::string_view header = TextOf(text2);
  // Must come before the next test, which would claim every header for structured append.
  if (BeginsWith(header, kDataHeaderTag)) return kRawDataHeader;
  if (!header.empty()) return kRawStructuredAppend;
  const std::string_view text = TextOf(text1);
  for (const RawTypeRule& rule : kText1Rules) {
    // A text that opens with "http" is settled by that prefix rule, even when it ends in
    // otherCode; the later search for a URL inside the text sees only texts that open otherwise.
    if (!Matches(rule, text)) continue;
    const RawType code = CodeAfterFollowers(rule, text);
    // A text of exactly removedBytes becomes empty but keeps its code.
    if (code == rule.code && rule.removedBytes > 0 && text.size() >= static_cast<std::size_t>(rule.removedBytes)) {
      RemoveFront(text1, text.size(), static_cast<std::size_t>(rule.removedBytes));
    }
    return code;
  }
  return text.empty() ? kRawNoAction : kRawPlainText;
}

}  // namespace reader_engine
