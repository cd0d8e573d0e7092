#include "reader/core/messaging_actions.h"

#include <unistd.h>

#include <cstdlib>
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
constexpr const char* kSkypePrograms[] = {"skypeforlinux", "skype"};

// Bytes that would end or change a part of the URL, and those of characters outside ASCII.
bool NeedsEscape(unsigned char c) {
  return c <= 0x20 || c == 0x7F || c >= 0x80 || c == '?' || c == '&' || c == '#' || c == '%';
}

void AppendEscaped(std::u16string& url, std::u16string_view field) {
  const std::string encoded =
      platform::PercentEncoded(platform::Utf16ToUtf8(field), [](unsigned char c) { return !NeedsEscape(c); });
  url.append(encoded.begin(), encoded.end());
}

// Copies the URL into a work buffer; a URL too long for it is cut before an escape it would split.
void CopyUrl(std::span<char16_t> out, std::u16string url) {
  if (!out.empty() && url.size() >= out.size()) {
    url.resize(out.size() - 1);
    const std::size_t percent = url.rfind(u'%');
    if (percent != std::u16string::npos && percent + 3 > url.size()) url.resize(percent);
  }
  CopyField(out, url);
}

// The fields of a mail, each found at most once.
struct MailFields {
  std::optional<std::u16string_view> address, subject, body;

  // False for an unknown key or one given twice.
  bool Take(std::u16string_view key, std::u16string_view value, std::u16string_view addressKey,
            std::u16string_view subjectKey) {
    std::optional<std::u16string_view>* slot = KeyIs(key, addressKey)   ? &address
                                               : KeyIs(key, subjectKey) ? &subject
                                               : KeyIs(key, u"BODY")    ? &body
                                                                        : nullptr;
    if (slot == nullptr || slot->has_value()) return false;
    *slot = value;
    return true;
  }

  std::u16string Url() const {
    return MailtoUrl(address.value_or(u""), subject.value_or(u""), subject && !subject->empty(), body.value_or(u""),
                     body && !body->empty());
  }
};

bool IsExecutableFile(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

std::string FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = std::string(folder) + "/" + std::string(program);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace

bool ParseSms(std::u16string_view s, std::span<char16_t> number, std::span<char16_t> message) {
  std::size_t start = 0;
  char16_t separator = u':';
  if (HasPrefixFolded(s, u"SMS:") || HasPrefixFolded(s, u"SMSTO:")) {
    start = s.find(u':') + 1;
  } else if (s.find(u'/') != std::u16string_view::npos) {
    separator = u'/';
  } else if (s.find(u':') == std::u16string_view::npos) {
    return false;
  }
  const std::size_t p = s.find(separator, start);
  if (p == start) return false;
  if (p == std::u16string_view::npos) {
    CopyField(number, s.substr(start));
    CopyField(message, u"");
    return true;
  }
  CopyField(number, s.substr(start, p - start));
  CopyField(message, s.substr(p + 1));
  return true;
}

SmsAddress CleanSmsNumber(std::u16string_view number) {
  while (!number.empty() && IsContentBlank(number.front())) number.remove_prefix(1);
  SmsAddress address;
  if (!number.empty() && number.front() == u'+') {
    number.remove_prefix(1);
    address.plusRemoved = true;
  }
  address.address = std::u16string(number.substr(0, kSmsAddressUnits - 1));
  return address;
}

std::string ModemNumber(const SmsAddress& destination) {
  return (destination.plusRemoved ? "+" : "") + platform::Utf16ToUtf8(destination.address);
}

int SendSms(SmsSender& sender, std::u16string_view number, std::u16string_view message) {
  return sender.Send(CleanSmsNumber(number), message);
}

std::u16string MailtoUrl(std::u16string_view address, std::u16string_view subject, bool hasSubject,
                         std::u16string_view body, bool hasBody) {
  std::u16string url = u"mailto:";
  AppendEscaped(url, address);
  if (hasSubject) {
    url += u"?Subject=";
    AppendEscaped(url, subject);
  }
  if (hasBody) {
    url += hasSubject ? u"&body=" : u"?body=";
    AppendEscaped(url, body);
  }
  return url;
}

void MailtoFromText(std::u16string_view r, std::span<char16_t> url) {
  const std::size_t a = r.find(u':');
  if (a == std::u16string_view::npos) return CopyUrl(url, MailtoUrl(r, {}, false, {}, false));
  const std::size_t second = r.find(u':', a + 1);
  const std::u16string_view subject =
      r.substr(a + 1, second == std::u16string_view::npos ? std::u16string_view::npos : second - a - 1);
  const std::u16string_view body = second == std::u16string_view::npos ? std::u16string_view() : r.substr(second + 1);
  CopyUrl(url, MailtoUrl(r.substr(0, a), subject, true, body, second != std::u16string_view::npos));
}

bool MailtoFromMatmsg(std::u16string_view t, std::span<char16_t> url) {
  const std::optional<std::size_t> n = LastNonBlank(t);
  if (!HasPrefixFolded(t, kMatmsgPrefix) || !n || *n < 1 || t.substr(*n - 1, 2) != u";;") return false;
  MailFields fields;
  for (std::size_t start = kMatmsgPrefix.size(); start <= *n;) {
    const std::size_t end = t.find(u';', start);
    const std::u16string_view field = t.substr(start, end - start);
    const std::size_t colon = field.find(u':');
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
  MailFields fields;
  for (const ContentLine& line : ContentLines(t)) {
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
  if (skypeProgram.empty() || !program) {
    context.prompt->Show(context.resources->String(kSkypeMissing), context.resources->String(kCaptionMessage),
                         PromptIcon::kNone);
    return;
  }
  ShellOpen(*context.launcher, *program, u"callto://" + std::u16string(callee));
  context.mainWindow->PostClose();
}

std::string FindSkypeProgram(const std::string& configured) {
  if (!configured.empty()) {
    if (configured.find('/') == std::string::npos) return FindOnPath(configured);
    return IsExecutableFile(configured) ? configured : std::string();
  }
  for (const char* program : kSkypePrograms) {
    if (std::string found = FindOnPath(program); !found.empty()) return found;
  }
  return {};
}

}  // namespace reader
