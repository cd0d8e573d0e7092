#pragma once
// What a decoder hands to the result classifier: a raw type code and up to five NUL-terminated
// byte strings. The strings live in the engine's work area; the spans are laid out afresh at
// every call, so an EngineResult is only meaningful during and right after that call.

#include <array>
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

// What the QR Code decoder knew of the symbol it read, for callers that report more than the
// texts; all zero after a card code.
struct EngineSymbolFacts {
  std::int32_t version;
  std::int32_t ecLevel;  // symbol::EcLevel
  std::int32_t mask;
  std::int32_t correctedCodewords;  // over all blocks
  std::int32_t structuredAppend;    // 1 for a part of a series, whose index, total and parity follow
  std::int32_t appendIndex;         // 0 for the first part
  std::int32_t appendTotal;
  std::int32_t appendParity;
  // 4 when `corners` (x, y) hold the corners the symbol was sampled between, in pixels of the
  // working image (the frame at twice its size): top left, top right, bottom right and bottom
  // left in the symbol's orientation. The three by the finders are the far corners of their
  // traced rings, a pixel or two outside the symbol. 0 when the symbol was read from a picture
  // made otherwise from the frame (the further attempts).
  std::int32_t cornerCount;
  std::array<std::array<std::int32_t, 2>, 4> corners;
};

struct EngineResult {
  std::uint32_t rawType;
  EngineText text1;
  EngineText text2;
  EngineText text3;
  EngineText text4;
  EngineText text5;
  EngineSymbolFacts symbol{};
};

}  // namespace reader_engine
