#include "reader/core/vcard.h"

#include <algorithm>

#include "platform/text_codec.h"
#include "reader/core/content_lines.h"
#include "reader/core/find_text.h"
#include "reader/core/result_record.h"
#include "reader/platform/temp_folder.h"

namespace reader {
namespace {

constexpr std::u16string_view kBegin = u"BEGIN:VCARD\r\n";
constexpr std::u16string_view kEnd = u"END:VCARD";
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kMecardPrefix = u"MECARD:";
constexpr std::u16string_view kMemoryPrefix = u"MEMORY:";
constexpr std::size_t kLongestMecardKey = 9;
constexpr std::size_t kLongestMemoryKey = 15;

std::u16string Replaced(std::u16string_view value, bool everyComma) {
  std::u16string out(value);
  for (char16_t& unit : out) {
    if (unit != u',') continue;
    unit = u';';
    if (!everyComma) break;
  }
  return out;
}

// A MECARD field as its vCard line (without the line end); nothing for an unknown key.
std::optional<std::u16string> MecardLine(std::u16string_view field, std::size_t colon) {
  constexpr std::u16string_view kCopied[] = {u"SOUND", u"TEL", u"EMAIL", u"NOTE", u"BDAY", u"URL", u"NICKNAME"};
  const std::u16string_view key = field.substr(0, colon);
  const std::u16string_view value = field.substr(colon + 1);
  if (KeyIs(key, u"N")) return u"N:" + Replaced(value, false);
  if (KeyIs(key, u"TEL-AV")) return u"TEL;VIDEO:" + std::u16string(value);
  if (KeyIs(key, u"ADR")) return u"ADR:" + Replaced(value, true);
  if (std::ranges::any_of(kCopied, [&](std::u16string_view copied) { return KeyIs(key, copied); })) {
    return std::u16string(field);
  }
  return std::nullopt;
}

struct MemoryRule {
  std::u16string_view key;
  std::u16string_view vcardKey;  // empty: the line is dropped
};

// clang-format off
constexpr MemoryRule kMemoryRules[] = {
    {u"MEMORY", u"NOTE"}, {u"NAME1", u"N"},     {u"NAME2", u""},      {u"MAIL1", u"EMAIL"}, {u"MAIL2", u"EMAIL"},
    {u"MAIL3", u"EMAIL"}, {u"TEL1", u"TEL"},    {u"TEL2", u"TEL"},    {u"TEL3", u"TEL"},    {u"ADD", u"ADR"},
};
// clang-format on

// Ends the conversion: the lines so far go into the buffer either way.
bool Finish(std::u16string& lines, std::span<char16_t> vcard, bool valid) {
  if (valid) lines += kEnd;
  CopyField(vcard, lines);
  return valid;
}

bool KeyNamesCharset(std::u16string_view key) { return FindText(u"CHARSET=", key, 0, 0, true) >= 0; }

}  // namespace

bool VcardFromMecard(std::u16string_view t, std::span<char16_t> vcard) {
  std::u16string lines;
  const std::optional<std::size_t> n = LastNonBlank(t);
  if (!HasPrefixFolded(t, kMecardPrefix) || !n || *n < 1 || t.substr(*n - 1, 2) != u";;") {
    return Finish(lines, vcard, false);
  }
  lines += kBegin;
  for (std::size_t start = kMecardPrefix.size();;) {
    const std::size_t end = t.find(u';', start);
    if (end >= *n) break;
    const std::u16string_view field = t.substr(start, end - start);
    const std::size_t colon = field.find(u':');
    if (colon == std::u16string_view::npos) break;
    const std::optional<std::u16string> line = colon <= kLongestMecardKey ? MecardLine(field, colon) : std::nullopt;
    if (!line) return Finish(lines, vcard, false);
    lines += *line;
    lines += kLineEnd;
    start = end + 1;
  }
  return Finish(lines, vcard, true);
}

bool VcardFromMemory(std::u16string_view t, std::span<char16_t> vcard) {
  std::u16string lines;
  if (!HasPrefixFolded(t, kMemoryPrefix)) return Finish(lines, vcard, false);
  lines += kBegin;
  for (const ContentLine& line : ContentLines(t)) {
    if (!line.hasColon) continue;
    const auto rule = std::ranges::find_if(kMemoryRules, [&](const MemoryRule& r) { return KeyIs(line.key, r.key); });
    if (line.key.size() > kLongestMemoryKey || rule == std::end(kMemoryRules)) return Finish(lines, vcard, false);
    if (rule->vcardKey.empty()) continue;
    lines += rule->vcardKey;
    lines += u':';
    lines += line.value;
    lines += kLineEnd;
  }
  return Finish(lines, vcard, true);
}

std::optional<std::string> VcardFileBytes(std::u16string_view v) {
  const std::optional<std::size_t> i = LastNonBlank(v);
  if (!i || *i < kEnd.size() - 1 || !HasPrefixFolded(v, kBegin)) return std::nullopt;
  const std::size_t endLine = *i + 1 - kEnd.size();
  if (endLine < kBegin.size() || !HasPrefixFolded(v.substr(endLine), kEnd)) return std::nullopt;
  std::string bytes = "BEGIN:VCARD\r\n";
  for (std::size_t start = kBegin.size(); start < endLine;) {
    const std::size_t crlf = v.find(kLineEnd, start);
    const std::size_t next = crlf == std::u16string_view::npos ? endLine : std::min(crlf + kLineEnd.size(), endLine);
    const std::u16string_view line = v.substr(start, next - start);
    const std::size_t colon = line.find(u':');
    if (colon == std::u16string_view::npos || KeyNamesCharset(line.substr(0, colon))) {
      bytes += platform::Utf16ToUtf8(line);
    } else {
      bytes +=
          platform::Utf16ToUtf8(line.substr(0, colon)) + ";CHARSET=UTF-8" + platform::Utf16ToUtf8(line.substr(colon));
    }
    start = next;
  }
  bytes += "END:VCARD";
  return bytes;
}

bool WriteVcardFile(std::u16string_view vcard, const std::filesystem::path& folder) {
  const std::optional<std::string> bytes = VcardFileBytes(vcard);
  return bytes && WriteReplacingFile(folder, kVcardFileName, *bytes) == WriteOutcome::kWritten;
}

}  // namespace reader
