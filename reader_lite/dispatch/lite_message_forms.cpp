/*
 * Takes apart short messages and mails written in a prefixed or URI form. Each public function
 * tries its prefixes in turn and gives nothing when none fits, so that the caller can go on to
 * another rule. The short-message prefixes are compared in exact case, the mail prefixes through
 * HasPrefixFolded.
 */
#include "reader_lite/dispatch/lite_message_forms.h"

#include <array>
#include <vector>

#include "reader/core/find_text.h"
#include "reader/core/messaging_actions.h"

namespace reader_lite {
namespace {

constexpr std::array<std::u16string_view, 2> kNumberPrefixes{u"SMSTO:", u"SMS:"};
constexpr std::u16string_view kSmsUri = u"sms:";
constexpr std::u16string_view kBodyKey = u"body=";
constexpr std::u16string_view kMailtoScheme = u"mailto:";
constexpr std::u16string_view kMatmsgPrefix = u"MATMSG:";
// Each unit of a MATMSG field may become three UTF-8 bytes of three characters each.
constexpr std::size_t kEncodedUnitsPerUnit = 9;

// "%HH" escapes turned back into their bytes, read as UTF-8; a text whose bytes are not UTF-8
// is kept as it was written.
std::u16string PercentDecoded(std::u16string_view text) {
  return reader::PercentDecoded(text).value_or(std::u16string(text));
}

// The number is all that stands before the first "?". Of the fields only "body=" counts, and a
// later one replaces an earlier: "123?x=1&body=a%20b" gives 123 and "a b".
LiteShortMessage FromSmsUri(std::u16string_view rest) {
  const std::size_t query = rest.find(u'?');
  LiteShortMessage parts{PercentDecoded(rest.substr(0, query)), {}};
  if (query == std::u16string_view::npos) return parts;
  std::u16string_view fields = rest.substr(query + 1);
  while (!fields.empty()) {
    const std::size_t end = fields.find(u'&');
    const std::u16string_view field = fields.substr(0, end);
    // Decoded only after the split at "&", so that an escaped "%26" stays part of the message.
    if (field.starts_with(kBodyKey)) parts.message = PercentDecoded(field.substr(kBodyKey.size()));
    fields = end == std::u16string_view::npos ? std::u16string_view() : fields.substr(end + 1);
  }
  return parts;
}

}  // namespace

std::optional<LiteShortMessage> PrefixedShortMessage(std::u16string_view text) {
  for (const std::u16string_view prefix : kNumberPrefixes) {
    if (!text.starts_with(prefix)) continue;
    const std::u16string_view rest = text.substr(prefix.size());
    const std::size_t colon = rest.find(u':');
    if (colon == std::u16string_view::npos) return LiteShortMessage{std::u16string(rest), {}};
    // Only the first colon splits: "SMSTO:123:a:b" gives 123 and "a:b".
    return LiteShortMessage{std::u16string(rest.substr(0, colon)), std::u16string(rest.substr(colon + 1))};
  }
  if (text.starts_with(kSmsUri)) return FromSmsUri(text.substr(kSmsUri.size()));
  return std::nullopt;
}

std::optional<std::u16string> FormedMailUrl(std::u16string_view text) {
  if (reader::HasPrefixFolded(text, kMailtoScheme)) return std::u16string(text);
  if (!reader::HasPrefixFolded(text, kMatmsgPrefix)) return std::nullopt;
  // Room for the longest result and its terminator: 20 units of text get 20 * 9 + 7 + 1 = 188
  // units.
  std::vector<char16_t> url(text.size() * kEncodedUnitsPerUnit + kMailtoScheme.size() + 1);
  if (!reader::MailtoFromMatmsg(text, url)) return std::nullopt;
  return std::u16string(url.data());
}

}  // namespace reader_lite
