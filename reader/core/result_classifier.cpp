#include "reader/core/result_classifier.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "reader/core/postal_district.h"
#include "reader_engine/terminated_text.h"

namespace reader {
namespace {

using reader_engine::EngineResult;
using reader_engine::EngineText;
using enum reader_engine::RawType;
using reader_engine::TextOf;
using reader_text::kCharsetUnknown;
using reader_text::kCharsetUtf8;
using reader_text::TextConversionContext;

constexpr int kAuto = kCharsetUnknown;
constexpr int kUtf8 = kCharsetUtf8;

// A postal card's address: the joined street text is cut to this many bytes and its conversion to
// this many units.
constexpr std::size_t kPostalAddressBytes = 63;
constexpr std::size_t kPostalAddressUnits = 32;
constexpr std::size_t kPostalCodeDigits = 3;

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Over the shorter of the two lengths, so a text that is a beginning of `key` also counts;
// false when exactly one of them is empty.
bool StartsWith(std::string_view text, std::string_view key) {
  if (text.empty() != key.empty()) return false;
  const std::size_t n = std::min(text.size(), key.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (FoldAscii(text[i]) != FoldAscii(key[i])) return false;
  }
  return true;
}

// Writes `prefix` + `tail` into `buffer` as a terminated byte string, cut at its size.
std::string_view Compose(EngineText buffer, std::string_view prefix, std::string_view tail) {
  const std::size_t room = buffer.size() - 1;
  const std::size_t head = std::min(prefix.size(), room);
  const std::size_t rest = std::min(tail.size(), room - head);
  std::memmove(buffer.data() + head, tail.data(), rest);
  std::memcpy(buffer.data(), prefix.data(), head);
  buffer[head + rest] = '\0';
  return {buffer.data(), head + rest};
}

class Filler {
 public:
  Filler(EngineResult& result, ResultRecord& record, const TextConversionContext& conversion)
      : result_(result), record_(record), conversion_(conversion) {}

  void Fill() {
    switch (result_.rawType) {
      case kRawCall: Set(TypeTel, kUtf8); break;
      case kRawWeb: WebAddress(TypeHttp, "http://"); break;
      case kRawSecureWeb: WebAddress(TypeHttps, "https://"); break;
      case kRawPurchase: ShortMessageWithSlash(); break;
      case kRawShown: Set(TypeShown, kUtf8); break;
      case kRawSkype: Set(TypeSkype, kUtf8); break;
      case kRawPersonCard:
        Convert(TextOf(result_.text2), record_.phone, kUtf8);
        Set(TypeNamePhone, kUtf8);
        break;
      case kRawCompanyCard: PostalCard(); break;
      case kRawCallPage: Set(TypeWtai, kAuto); break;
      case kRawShortMessage: ShortMessage(); break;
      case kRawMail: Set(TypeMail, kAuto); break;
      case kRawVcard: Set(TypeVcard, kAuto); break;
      case kRawBookmark: Set(TypeMebkm, kAuto); break;
      case kRawMecard: Set(TypeMecard, kAuto); break;
      case kRawMailMessage: Set(TypeMatmsg, kAuto); break;
      case kRawTextWithUrl: Set(TypeTextUrl, kAuto); break;
      case kRawMailto: Set(TypeMailto, kAuto); break;
      case kRawMemory: Set(TypeMemory, kAuto); break;
      case kRawVcalendar: Set(TypeVcalendar, kAuto); break;
      case kRawStructuredAppend: AppendPart(); break;
      case kRawSilent: Set(TypeSilent, kUtf8); break;
      default: Set(TypeText, kAuto); break;
    }
  }

 private:
  template <std::size_t N>
  void Convert(std::string_view bytes, std::array<char16_t, N>& field, int hint) {
    reader_text::ConvertText(hint, bytes, std::span<char16_t>(field), conversion_);
  }

  void Set(ResultType type, int hint, std::string_view text) {
    record_.type = type;
    Convert(text, record_.text, hint);
  }
  void Set(ResultType type, int hint) { Set(type, hint, TextOf(result_.text1)); }

  // A web address with its scheme is taken as it is; a card code's bare address gets the
  // scheme its code stands for.
  void WebAddress(ResultType bareType, std::string_view scheme) {
    const std::string_view text = TextOf(result_.text1);
    if (StartsWith(text, "http")) {
      const std::string_view rest = text.substr(std::min<std::size_t>(4, text.size()));
      if (StartsWith(rest, "://")) return Set(TypeHttp, kAuto);
      if (StartsWith(rest, "s://")) return Set(TypeHttps, kAuto);
    }
    Set(bareType, kAuto, Compose(result_.text4, scheme, text));
  }

  // The card code writes number/message; the short-message form wants number:message.
  void ShortMessageWithSlash() {
    const std::string_view text = TextOf(result_.text1);
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) result_.text1[slash] = ':';
    Set(TypeSms, kUtf8, Compose(result_.text4, "SMSTO:", text));
  }

  void ShortMessage() {
    const std::string_view text = TextOf(result_.text1);
    if (!StartsWith(text, "SMS:")) return Set(TypeSms, kAuto);
    Set(TypeSms, kAuto, Compose(result_.text4, "SMSTO:", text.substr(std::min<std::size_t>(4, text.size()))));
  }

  // The part's bytes travel in the text field as they are; the assembler reads them by length.
  // The last unit stays the terminator, so the field can never be read past its end as a text.
  void AppendPart() {
    record_.type = TypeAppendPart;
    std::memcpy(record_.text.data(), result_.text1.data(), sizeof(record_.text));
    record_.text.back() = 0;
    Convert(TextOf(result_.text2), record_.phone, kUtf8);
  }

  void PostalCard() {
    record_.type = TypeAddressCard;
    Convert(TextOf(result_.text1), record_.text, kUtf8);
    Convert(TextOf(result_.text2), record_.phone, kUtf8);
    Convert(TextOf(result_.text5), record_.email, kUtf8);
    const std::string_view compact = TextOf(result_.text4);
    // The code is up to three characters before the first "#": a code below 100 written short
    // ("99#") keeps its zip and its street like any other, only without a district.
    const std::size_t hash = compact.find('#');
    if (hash == 0 || hash > kPostalCodeDigits) return;
    const std::string_view digits = compact.substr(0, hash);
    int code = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      const char c = digits[i];
      record_.zip[i] = static_cast<unsigned char>(c);
      code = (c >= '0' && c <= '9' && code >= 0) ? code * 10 + (c - '0') : -1;
    }
    const int index = FindPostalCode(code);
    if (index >= 0) DistrictName(index, record_.city);
    PostalAddress(TextOf(result_.text3), compact.substr(hash + 1));
  }

  // The street text followed by the expanded rest of the compact address, as one UTF-8 text.
  void PostalAddress(std::string_view street, std::string_view abbreviated) {
    std::array<char, kPostalAddressBytes> joined{};
    const std::size_t head = std::min(street.size(), joined.size());
    std::memcpy(joined.data(), street.data(), head);
    const std::size_t length = head + ExpandAddress(abbreviated, std::span<char>(joined).subspan(head));
    reader_text::ConvertText(kUtf8, std::string_view(joined.data(), length),
                             std::span<char16_t>(record_.address).first(kPostalAddressUnits + 1), conversion_);
  }

  EngineResult& result_;
  ResultRecord& record_;
  const TextConversionContext& conversion_;
};

void ClassifyIntoTarget(void* target, EngineResult& result, std::int32_t symbologyHint) {
  auto& classification = *static_cast<ResultClassification*>(target);
  ClassifyResult(symbologyHint, result, *classification.record, classification.conversion);
}

}  // namespace

void ClassifyResult(std::int32_t /*symbologyHint*/, EngineResult& result, ResultRecord& record,
                    const TextConversionContext& conversion) {
  std::memset(&record, 0, sizeof record);
  Filler(result, record, conversion).Fill();
}

reader_engine::ResultClassifier ClassifierFor(ResultClassification& target) { return {&ClassifyIntoTarget, &target}; }

}  // namespace reader
