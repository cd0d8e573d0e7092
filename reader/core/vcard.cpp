#include "reader/core/vcard.h"

#include <algorithm>
#include <vector>

#include "platform/text_codec.h"
#include "reader/core/content_lines.h"
#include "reader/core/find_text.h"
#include "reader/core/result_record.h"
#include "reader/core/vcard_escaping.h"

namespace reader {
namespace {

constexpr std::u16string_view kBegin = u"BEGIN:VCARD\r\n";
constexpr std::u16string_view kVersion = u"VERSION:3.0\r\n";
constexpr std::u16string_view kEnd = u"END:VCARD";
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kMecardPrefix = u"MECARD:";
constexpr std::u16string_view kMemoryPrefix = u"MEMORY:";
constexpr std::size_t kLongestMecardKey = 9;
constexpr std::size_t kLongestMemoryKey = 15;
constexpr std::size_t kAddressComponents = 7;

// The MECARD escapes: a backslash makes the next ":", ";", "," or "\" a plain character.
bool IsEscapable(char16_t c) { return c == u':' || c == u';' || c == u',' || c == u'\\'; }

// The first `separator` at or after `from` that no backslash escapes; npos when there is none.
std::size_t FindUnescaped(std::u16string_view text, char16_t separator, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == u'\\' && i + 1 < text.size() && IsEscapable(text[i + 1])) {
      ++i;
    } else if (text[i] == separator) {
      return i;
    }
  }
  return std::u16string_view::npos;
}

std::u16string Unescaped(std::u16string_view value) {
  std::u16string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size() && IsEscapable(value[i + 1])) ++i;
    out += value[i];
  }
  return out;
}

// The value split at its unescaped commas (at most `limit` parts), each unescaped.
std::vector<std::u16string> Components(std::u16string_view value, std::size_t limit) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < limit) {
    const std::size_t comma = FindUnescaped(value, u',', start);
    if (comma == std::u16string_view::npos) break;
    parts.push_back(Unescaped(value.substr(start, comma - start)));
    start = comma + 1;
  }
  parts.push_back(Unescaped(value.substr(start)));
  return parts;
}

// The non-empty parts of a name, joined by spaces, as FN shows them.
std::u16string JoinedName(const std::vector<std::u16string>& parts) {
  std::u16string shown;
  for (const std::u16string& part : parts) {
    if (part.empty()) continue;
    if (!shown.empty()) shown += u' ';
    shown += part;
  }
  return shown;
}

// A structured vCard value of `count` components.
std::u16string Structured(const std::vector<std::u16string>& parts, std::size_t count) {
  std::u16string out;
  for (std::size_t i = 0; i < std::max(count, parts.size()); ++i) {
    if (i > 0) out += u';';
    if (i < parts.size()) out += VcardEscaped(parts[i]);
  }
  return out;
}

// What a card under construction needs at its end: N and FN, which vCard 3.0 requires.
struct CardLines {
  std::u16string lines{std::u16string(kBegin) + std::u16string(kVersion)};
  std::optional<std::u16string> name;  // the person's name as FN shows it; N was written
  std::u16string fallbackName;         // a phone or mail address when the card names no one

  void Add(std::u16string_view key, std::u16string_view value) {
    lines += key;
    lines += u':';
    lines += value;
    lines += kLineEnd;
  }
  void AddName(const std::vector<std::u16string>& parts) {
    Add(u"N", Structured(parts, 5));
    if (!name) name = JoinedName(parts);
  }
  void NoteFallback(std::u16string_view value) {
    if (fallbackName.empty()) fallbackName = value;
  }
  // Ends the conversion: the lines so far go into the buffer either way.
  bool Finish(std::span<char16_t> vcard, bool valid) {
    if (valid) {
      if (!name) Add(u"N", u";;;;");
      const std::u16string shown = name && !name->empty() ? *name : fallbackName.empty() ? u"?" : fallbackName;
      Add(u"FN", VcardEscaped(shown));
      lines += kEnd;
    }
    CopyField(vcard, lines);
    return valid;
  }
};

bool Failed(std::span<char16_t> vcard) {
  CopyField(vcard, u"");
  return false;
}

// A MECARD field as its vCard line; false for an unknown key.
bool AddMecardField(CardLines& card, std::u16string_view key, std::u16string_view raw) {
  constexpr std::u16string_view kTexts[] = {u"SOUND", u"NOTE", u"NICKNAME"};
  constexpr std::u16string_view kValues[] = {u"TEL", u"EMAIL", u"BDAY", u"URL"};
  const auto named = [&](std::u16string_view name) { return KeyIs(key, name); };
  if (KeyIs(key, u"N")) {
    card.AddName(Components(raw, 2));
  } else if (KeyIs(key, u"TEL-AV")) {
    card.Add(u"TEL;TYPE=VIDEO", VcardEscaped(Unescaped(raw)));
  } else if (KeyIs(key, u"ADR")) {
    card.Add(u"ADR", Structured(Components(raw, kAddressComponents), kAddressComponents));
  } else if (std::ranges::any_of(kTexts, named) || std::ranges::any_of(kValues, named)) {
    const std::u16string value = Unescaped(raw);
    card.Add(key, VcardEscaped(value));
    if (KeyIs(key, u"TEL") || KeyIs(key, u"EMAIL")) card.NoteFallback(value);
  } else {
    return false;
  }
  return true;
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

// A MEMORY line's value (the format has no escapes) as its vCard line.
void AddMemoryLine(CardLines& card, std::u16string_view vcardKey, std::u16string_view value) {
  const std::u16string text(value);
  if (vcardKey == u"N") {
    card.AddName({text});
  } else if (vcardKey == u"ADR") {
    card.Add(u"ADR", Structured({u"", u"", text}, kAddressComponents));  // the whole address as its street
  } else {
    card.Add(vcardKey, VcardEscaped(text));
    if (vcardKey != u"NOTE") card.NoteFallback(text);
  }
}

bool KeyNamesCharset(std::u16string_view key) { return FindText(u"CHARSET=", key, 0, 0, true) >= 0; }

// The lines of a vCard text: split at CR LF, CR or LF, as readers of the format split them.
std::vector<std::u16string_view> CardLinesOf(std::u16string_view v) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  while (start < v.size()) {
    const std::size_t end = v.find_first_of(u"\r\n", start);
    lines.push_back(v.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + (v[end] == u'\r' && end + 1 < v.size() && v[end + 1] == u'\n' ? 2 : 1);
  }
  return lines;
}

// The property name of a content line (before its parameters and value), or empty.
std::u16string_view PropertyName(std::u16string_view line) {
  if (line.empty() || line.front() == u' ' || line.front() == u'\t') return {};
  const std::size_t colon = line.find(u':');
  if (colon == std::u16string_view::npos) return {};
  const std::u16string_view head = line.substr(0, colon);
  return head.substr(0, head.find(u';'));
}

std::u16string_view ValueOf(std::u16string_view line) { return line.substr(line.find(u':') + 1); }

// A text value with vCard's escapes undone.
std::u16string VcardUnescaped(std::u16string_view value) {
  std::u16string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      ++i;
      out += value[i] == u'n' || value[i] == u'N' ? u'\n' : value[i];
    } else {
      out += value[i];
    }
  }
  return out;
}

// A structured value's components, split at unescaped ";" and unescaped.
std::vector<std::u16string> VcardComponents(std::u16string_view value) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= value.size(); ++i) {
    if (i < value.size() && value[i] == u'\\') {
      ++i;
    } else if (i == value.size() || value[i] == u';') {
      parts.push_back(VcardUnescaped(value.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

// FN for a card that has none: the components of its N, or "?".
std::u16string FnFromN(std::u16string_view nValue) {
  const std::u16string shown = JoinedName(VcardComponents(nValue));
  return shown.empty() ? u"?" : VcardEscaped(shown);
}

// A content line in UTF-8 with its CR LF, folded when long; a line that continues a folded one
// (or has no property) is copied as it stands.
std::string LineBytes(std::u16string_view line) {
  const std::u16string_view name = PropertyName(line);
  if (name.empty()) return platform::Utf16ToUtf8(line) + "\r\n";
  const std::size_t colon = line.find(u':');
  if (KeyIs(name, u"VERSION") || KeyNamesCharset(line.substr(0, colon))) {
    return FoldedVcardLine(platform::Utf16ToUtf8(line));
  }
  return FoldedVcardLine(platform::Utf16ToUtf8(line.substr(0, colon)) + ";CHARSET=UTF-8" +
                         platform::Utf16ToUtf8(line.substr(colon)));
}

}  // namespace

bool VcardFromMecard(std::u16string_view t, std::span<char16_t> vcard) {
  const std::optional<std::size_t> n = LastNonBlank(t);
  if (!HasPrefixFolded(t, kMecardPrefix) || !n || *n < 1 || t.substr(*n - 1, 2) != u";;") return Failed(vcard);
  CardLines card;
  for (std::size_t start = kMecardPrefix.size();;) {
    const std::size_t end = FindUnescaped(t, u';', start);
    if (end >= *n) break;
    const std::u16string_view field = t.substr(start, end - start);
    const std::size_t colon = field.find(u':');
    if (colon == std::u16string_view::npos) break;
    const std::u16string_view key = field.substr(0, colon);
    if (key.size() > kLongestMecardKey || !AddMecardField(card, key, field.substr(colon + 1))) {
      return card.Finish(vcard, false);
    }
    start = end + 1;
  }
  return card.Finish(vcard, true);
}

bool VcardFromMemory(std::u16string_view t, std::span<char16_t> vcard) {
  if (!HasPrefixFolded(t, kMemoryPrefix)) return Failed(vcard);
  CardLines card;
  for (const ContentLine& line : ContentLines(t)) {
    if (!line.hasColon) continue;
    const auto rule = std::ranges::find_if(kMemoryRules, [&](const MemoryRule& r) { return KeyIs(line.key, r.key); });
    if (line.key.size() > kLongestMemoryKey || rule == std::end(kMemoryRules)) return card.Finish(vcard, false);
    if (!rule->vcardKey.empty()) AddMemoryLine(card, rule->vcardKey, line.value);
  }
  return card.Finish(vcard, true);
}

std::optional<std::string> VcardFileBytes(std::u16string_view v) {
  const std::optional<std::size_t> i = LastNonBlank(v);
  if (!i || *i < kEnd.size() - 1 || !HasPrefixFolded(v, kBegin)) return std::nullopt;
  const std::size_t endLine = *i + 1 - kEnd.size();
  if (endLine < kBegin.size() || !HasPrefixFolded(v.substr(endLine), kEnd)) return std::nullopt;
  const std::vector<std::u16string_view> lines = CardLinesOf(v.substr(kBegin.size(), endLine - kBegin.size()));
  const auto has = [&](std::u16string_view name) {
    return std::ranges::any_of(lines, [&](std::u16string_view line) { return KeyIs(PropertyName(line), name); });
  };
  std::string bytes = "BEGIN:VCARD\r\n";
  if (!has(u"VERSION")) bytes += "VERSION:3.0\r\n";
  for (const std::u16string_view line : lines) {
    if (!line.empty()) bytes += LineBytes(line);
  }
  if (!has(u"FN")) {
    const auto n =
        std::ranges::find_if(lines, [](std::u16string_view line) { return KeyIs(PropertyName(line), u"N"); });
    bytes += LineBytes(u"FN:" + FnFromN(n == lines.end() ? u"" : ValueOf(*n)));
  }
  bytes += "END:VCARD\r\n";
  return bytes;
}

VcardContact ContactOfVcard(std::u16string_view vcard) {
  VcardContact contact;
  std::optional<std::u16string> fn, n, tel, email;
  std::optional<std::vector<std::u16string>> adr;
  for (const std::u16string_view line : CardLinesOf(vcard)) {
    const std::u16string_view name = PropertyName(line);
    if (name.empty()) continue;
    const std::u16string_view value = ValueOf(line);
    if (KeyIs(name, u"FN") && !fn) fn = VcardUnescaped(value);
    if (KeyIs(name, u"N") && !n) n = JoinedName(VcardComponents(value));
    if (KeyIs(name, u"TEL") && !tel) tel = VcardUnescaped(value);
    if (KeyIs(name, u"EMAIL") && !email) email = VcardUnescaped(value);
    if (KeyIs(name, u"ADR") && !adr) adr = VcardComponents(value);
  }
  contact.name = fn && !fn->empty() ? *fn : n.value_or(u"");
  contact.phone = tel.value_or(u"");
  contact.email = email.value_or(u"");
  if (adr) {
    adr->resize(kAddressComponents);
    contact.street = (*adr)[2];
    contact.city = (*adr)[3];
    contact.zip = (*adr)[5];
  }
  return contact;
}

}  // namespace reader
