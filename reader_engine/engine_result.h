#pragma once
// What a decoder hands to the result classifier: a raw type code and up to five NUL-terminated
// byte strings. The strings live in the engine's work area; the spans are laid out afresh at
// every call, so an EngineResult is only meaningful during and right after that call.

#include <cstddef>
#include <cstdint>
#include <span>

namespace reader_engine {

inline constexpr std::size_t kEngineTextSize = 2048;
inline constexpr int kEngineTextCount = 5;

using EngineText = std::span<char, kEngineTextSize>;

// The raw type codes both engines give and the result classifier acts on. A card code's content
// type is its raw type as it stands, so the card types share these numbers.
enum RawType : std::uint32_t {
  kRawNoAction = 0,  // nothing to do: an empty text, "PE:", or "http" without "://"
  kRawCall = 1,      // "TEL": a number to dial
  kRawWeb = 2,       // "http://"
  kRawPurchase = 3,  // a card code's number/product
  kRawShown = 4,
  kRawSecureWeb = 5,  // a card code's address, opened with "https://"
  kRawSkype = 8,
  kRawPersonCard = 10,   // a card code's name and telephone number
  kRawCompanyCard = 11,  // a card code's business card
  kRawText = 12,         // a card code's bytes
  kRawPlainText = 16,
  kRawCallPage = 17,      // "wtai://wp/mc;"
  kRawShortMessage = 18,  // "SMS:" or "SMSTO:"
  kRawMail = 19,          // "SMTP" or an address with "@"
  kRawVcard = 20,
  kRawBookmark = 21,  // "MEBKM:"
  kRawMecard = 22,
  kRawMailMessage = 23,  // "MATMSG:"
  kRawTextWithUrl = 24,  // a text holding "http://" or "https://"
  kRawMailto = 25,
  kRawMemory = 26,  // "Memory:"
  kRawStructuredAppend = 27,
  kRawDataHeader = 28,  // text2 begins "D:"
  kRawVcalendar = 29,
  kRawSilent = 63,
};

struct EngineResult {
  std::uint32_t rawType;
  EngineText text1;
  EngineText text2;
  EngineText text3;
  EngineText text4;
  EngineText text5;
};

}  // namespace reader_engine
