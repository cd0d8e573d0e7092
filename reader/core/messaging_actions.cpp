/*
 * Turns telephone, short message, mail and Skype contents into what the outside programs take. The
 * three mail parsers split their own forms into address, subject and body and write the finished
 * URL through CopyUrl; a content that already is a mailto URL skips the splitting. ParseSms fills
 * the number and message buffers, and SendSms cleans a number before the sender gets it. A parser
 * that returns false has not touched its output buffers.
 */
#include "reader/core/messaging_actions.h"

#include <optional>

#include "platform/percent_encoding.h"
#include "platform/text_codec.h"
#include "platform/utf16_converter.h"
#include "reader/core/content_lines.h"
#include "reader/core/find_text.h"
#include "reader/core/resource_ids.h"
#include "reader/core/shell_open.h"

namespace reader {
namespace {

constexpr std::u16string_view kMatmsgPrefix = u"MATMSG:";
constexpr std::u16string_view kMailtoPrefix = u"MAILTO:";
constexpr std::size_t kLongestMatmsgKey = 7;
constexpr std::size_t kLongestMailtoKey = 15;

// Bytes that would end or change a part of the URL, and those of characters outside ASCII.
bool NeedsEscape(unsigned char c) {
  return c <= 0x20 || c == 0x7F || c >= 0x80 || c == '?' || c == '&' || c == '#' || c == '%';
}

bool KeptInReaderUrl(unsigned char c) { return !NeedsEscape(c); }

constexpr MailtoForm kReaderMailto{"Subject", &KeptInReaderUrl, &KeptInReaderUrl};

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Expects a hex digit: setting bit 0x20 makes a letter lower case, so "A" and "a" both give 10.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

bool StartsEscape(std::string_view bytes, std::size_t at) {
  // An escape cut off by the end of the text, such as "%4", does not count as one.
  return at + 2 < bytes.size() && bytes[at] == '%' && IsHexDigit(bytes[at + 1]) && IsHexDigit(bytes[at + 2]);
}

// A field's UTF-8 with its own "%HH" escapes kept (the content already wrote them for the URL);
// every other byte the form does not keep is percent-encoded.
void AppendEncoded(std::string& url, std::u16string_view field, bool (*kept)(unsigned char)) {
  const std::string bytes = platform::Utf16ToUtf8(field);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // "a%20b" stays as it is, while the lone percent sign of "50%" becomes "%25".
    if (StartsEscape(bytes, i)) {
      url.append(bytes, i, 3);
      i += 2;
    } else {
      url += platform::PercentEncoded(std::string_view(bytes).substr(i, 1), kept);
    }
  }
}

// Bytes that can stand in no URL: blanks, control characters and those outside ASCII.
bool KeptInUrlAsItStands(unsigned char c) { return c > 0x20 && c < 0x7F; }

// A content that already is a mailto URL (one line): opened as it stands, its own escapes and
// query kept; only bytes that cannot stand in a URL are encoded.
std::optional<std::u16string> MailtoUrlAsItStands(std::u16string_view t) {
  const std::optional<std::size_t> n = LastNonBlank(t);
  if (!n || !HasPrefixFolded(t, kMailtoPrefix)) return std::nullopt;
  // The prefix matched, so the last non-blank unit is at its colon or later and the cut below
  // stays in range.
  const std::u16string_view url = t.substr(0, *n + 1);
  // A line break before the trailing blanks means the line-based form, which MailtoFromMailto
  // parses itself.
  if (url.find_first_of(u"\r\n") != std::u16string_view::npos) return std::nullopt;
  const std::string encoded =
      "mailto:" +
      platform::PercentEncoded(platform::Utf16ToUtf8(url.substr(kMailtoPrefix.size())), KeptInUrlAsItStands);
  return std::u16string(encoded.begin(), encoded.end());
}

}  // namespace

std::optional<std::u16string> PercentDecoded(std::u16string_view text) {
  // Decoding works on bytes because one character may span several escapes: "%E4%BD%A0" is a
  // single character and converts to UTF-16 only once its three bytes are together.
  const std::string bytes = platform::Utf16ToUtf8(text);
  std::string decoded;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (StartsEscape(bytes, i)) {
      decoded += static_cast<char>(HexValue(bytes[i + 1]) * 16 + HexValue(bytes[i + 2]));
      i += 2;
    } else {
      decoded += bytes[i];
    }
  }
  return platform::Utf8ToUtf16(decoded);
}

namespace {

// The "body" of an RFC 5724 query ("body=...&..."), decoded; empty without one.
std::u16string SmsUriBody(std::u16string_view query) {
  while (!query.empty()) {
    const std::size_t amp = query.find(u'&');
    const std::u16string_view pair = query.substr(0, amp);
    const std::size_t equals = pair.find(u'=');
    // Pairs without "=" or with another key are passed over, and the first "body" wins.
    if (equals != std::u16string_view::npos && KeyIs(pair.substr(0, equals), u"body")) {
      const std::u16string_view value = pair.substr(equals + 1);
      // A value that does not decode to UTF-8 is used with its escapes still in it.
      return PercentDecoded(value).value_or(std::u16string(value));
    }
    query = amp == std::u16string_view::npos ? std::u16string_view() : query.substr(amp + 1);
  }
  return {};
}

// Copies the URL into a work buffer; a URL too long for it is cut before an escape it would split.
void CopyUrl(std::span<char16_t> out, std::u16string url) {
  if (!out.empty() && url.size() >= out.size()) {
    // One unit stays free for the terminator. With room for 10 units the URL is cut to 9; a "%" at
    // position 7 would then have one digit left (7 + 3 > 9), so the cut moves back to 7.
    url.resize(out.size() - 1);
    const std::size_t percent = url.rfind(u'%');
    if (percent != std::u16string::npos && percent + 3 > url.size()) url.resize(percent);
  }
  CopyField(out, url);
}

// The fields of a mail, each found at most once.
struct KeyedMailFields {
  std::optional<std::u16string_view> address, subject, body;

  // False for an unknown key or one given twice.
  bool Take(std::u16string_view key, std::u16string_view value, std::u16string_view addressKey,
            std::u16string_view subjectKey) {
    std::optional<std::u16string_view>* slot = KeyIs(key, addressKey)   ? &address
                                               : KeyIs(key, subjectKey) ? &subject
                                               : KeyIs(key, u"BODY")    ? &body
                                                                        : nullptr;
    // A key given earlier with an empty value also counts as taken.
    if (slot == nullptr || slot->has_value()) return false;
    *slot = value;
    return true;
  }

  std::u16string Url() const {
    // An empty subject or body is left out of the URL, unlike in the plain form, where a colon
    // alone is enough to write the key.
    return MailtoUrl(address.value_or(u""), subject.value_or(u""), subject && !subject->empty(), body.value_or(u""),
                     body && !body->empty());
  }
};

}  // namespace

// Picks the separator first, then cuts at its first occurrence after the prefix. "SMSTO:0912:hi"
// has its number at 6 and the colon at 10, which gives "0912" and "hi"; later separators stay in
// the message.
bool ParseSms(std::u16string_view s, std::span<char16_t> number, std::span<char16_t> message) {
  std::size_t start = 0;
  char16_t separator = u':';
  if (HasPrefixFolded(s, u"SMS:") || HasPrefixFolded(s, u"SMSTO:")) {
    start = s.find(u':') + 1;
  } else if (s.find(u'/') != std::u16string_view::npos) {
    // Without a prefix a slash takes precedence over a colon: "12:30/ab" has the number "12:30".
    separator = u'/';
  } else if (s.find(u':') == std::u16string_view::npos) {
    return false;
  }
  const std::size_t p = s.find(separator, start);
  if (p == start) return false;
  // An "sms:" URI (RFC 5724): the number ends at its query, whose "body" is the message.
  if (const std::size_t query = s.find(u'?', start); start > 0 && query < p) {
    // Here start is above 0, so the content has a prefix. In "sms:0912?body=Hi" the query is found
    // at 8 and no second colon exists, so npos compares as larger and this branch runs.
    if (query == start) return false;
    CopyField(number, s.substr(start, query - start));
    CopyField(message, SmsUriBody(s.substr(query + 1)));
    return true;
  }
  // Reached only with a prefix, since the other forms were checked for their separator: the rest
  // is the number and the message is empty.
  if (p == std::u16string_view::npos) {
    CopyField(number, s.substr(start));
    CopyField(message, u"");
    return true;
  }
  CopyField(number, s.substr(start, p - start));
  CopyField(message, s.substr(p + 1));
  return true;
}

// Drops leading blanks before looking for the plus sign, so " +886912" gives "886912" with
// plusRemoved set. A plus sign further inside the number stays.
SmsAddress CleanSmsNumber(std::u16string_view number) {
  while (!number.empty() && IsContentBlank(number.front())) number.remove_prefix(1);
  SmsAddress address;
  if (!number.empty() && number.front() == u'+') {
    number.remove_prefix(1);
    address.plusRemoved = true;
  }
  // Longer numbers are cut to 255 units.
  address.address = std::u16string(number.substr(0, kSmsAddressUnits - 1));
  return address;
}

std::string ModemNumber(const SmsAddress& destination) {
  return (destination.plusRemoved ? "+" : "") + platform::Utf16ToUtf8(destination.address);
}

SmsResult SendSms(SmsSender& sender, std::u16string_view number, std::u16string_view message) {
  return sender.Send(CleanSmsNumber(number), message);
}

// Colons after the second belong to the body: "a@b:Hi:x:y" has the body "x:y". The fields are
// views into the text and must not outlive it.
MailFields SplitMailText(std::u16string_view text) {
  MailFields fields;
  const std::size_t first = text.find(u':');
  fields.address = text.substr(0, first);
  if (first == std::u16string_view::npos) return fields;
  const std::u16string_view rest = text.substr(first + 1);
  const std::size_t second = rest.find(u':');
  fields.subject = rest.substr(0, second);
  fields.hasSubject = true;
  if (second == std::u16string_view::npos) return fields;
  fields.body = rest.substr(second + 1);
  fields.hasBody = true;
  return fields;
}

std::string MailtoUrlText(const MailFields& fields, const MailtoForm& form) {
  std::string url = "mailto:";
  AppendEncoded(url, fields.address, form.keptInAddress);
  if (fields.hasSubject) {
    // Goes by the flag and not by the length: "a@b::x" becomes "mailto:a@b?Subject=&body=x".
    url += "?" + std::string(form.subjectKey) + "=";
    AppendEncoded(url, fields.subject, form.keptInFields);
  }
  if (fields.hasBody) {
    url += fields.hasSubject ? "&body=" : "?body=";
    AppendEncoded(url, fields.body, form.keptInFields);
  }
  return url;
}

std::u16string MailtoUrl(std::u16string_view address, std::u16string_view subject, bool hasSubject,
                         std::u16string_view body, bool hasBody) {
  const std::string url = MailtoUrlText({address, subject, body, hasSubject, hasBody}, kReaderMailto);
  return {url.begin(), url.end()};  // ASCII: everything else is percent-encoded
}

void MailtoFromText(std::u16string_view text, std::span<char16_t> url) {
  const MailFields fields = SplitMailText(text);
  CopyUrl(url, MailtoUrl(fields.address, fields.subject, fields.hasSubject, fields.body, fields.hasBody));
}

// Walks the fields between semicolons: "MATMSG:TO:a@b;SUB:Hi;;" gives "mailto:a@b?Subject=Hi".
// Unknown and repeated keys make the whole content invalid.
bool MailtoFromMatmsg(std::u16string_view t, std::span<char16_t> url) {
  const std::optional<std::size_t> n = LastNonBlank(t);
  // The test for at least 1 must precede the subtraction, which would otherwise wrap around for a
  // position of 0.
  if (!HasPrefixFolded(t, kMatmsgPrefix) || !n || *n < 1 || t.substr(*n - 1, 2) != u";;") return false;
  KeyedMailFields fields;
  for (std::size_t start = kMatmsgPrefix.size(); start <= *n;) {
    // This search succeeds because the unit at *n is a semicolon and start is not beyond it.
    const std::size_t end = t.find(u';', start);
    const std::u16string_view field = t.substr(start, end - start);
    const std::size_t colon = field.find(u':');
    // The closing second semicolon leaves an empty field, which ends the loop here.
    if (colon == std::u16string_view::npos) break;
    const std::u16string_view key = field.substr(0, colon);
    if (key.size() > kLongestMatmsgKey || !fields.Take(key, field.substr(colon + 1), u"TO", u"SUB")) return false;
    start = end + 1;
  }
  if (!fields.address) return false;
  CopyUrl(url, fields.Url());
  return true;
}

bool MailtoFromMailto(std::u16string_view t, std::span<char16_t> url) {
  if (!HasPrefixFolded(t, kMailtoPrefix)) return false;
  // The one-line URL goes first, since splitting it would encode the "?" and "&" of its own query.
  if (const std::optional<std::u16string> asItStands = MailtoUrlAsItStands(t)) {
    CopyUrl(url, *asItStands);
    return true;
  }
  KeyedMailFields fields;
  for (const ContentLine& line : ContentLines(t)) {
    // Lines without a colon are skipped, but a line with an unknown or repeated key rejects the
    // content. The first line carries the MAILTO prefix itself and so supplies the address.
    if (!line.hasColon) continue;
    if (line.key.size() > kLongestMailtoKey || !fields.Take(line.key, line.value, u"MAILTO", u"SUBJECT")) return false;
  }
  CopyUrl(url, fields.Url());
  return true;
}

void PlaceCall(Launcher& launcher, std::u16string_view number) {
  ShellOpen(launcher, u"tel:" + std::u16string(number));
}

void SkypeCall(const ActionContext& context, const std::string& skypeProgram, std::u16string_view callee) {
  const std::optional<std::u16string> program = platform::Utf8ToUtf16(skypeProgram);
  // A program path that is not valid UTF-8 is treated like a missing one; the reader then stays
  // open after the message.
  if (skypeProgram.empty() || !program) {
    context.prompt->Show(context.resources->String(kSkypeMissing), context.resources->String(kCaptionMessage),
                         PromptIcon::kNone);
    return;
  }
  ShellOpen(*context.launcher, *program, u"callto://" + std::u16string(callee));
  // Closing is posted after the program has been handed over, because it ends the reader.
  context.mainWindow->PostClose();
}

}  // namespace reader
