#pragma once
// The card code's sizes and alphabets: what the decoder checks and what the writer draws from.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace card_code {

// One row per size. The field ends are bit positions in the payload (the data area read row by
// row); b, c and a shape the check fields, the bottom pattern and the tail of the last data row.
struct CardCodeSize {
  int n;             // modules a side
  int textCapacity;  // T6: 6-bit characters of the plain types
  int bytesEnd10;    // type 10: end of the byte field
  int digitsEnd10;   // type 10: end of the digit field, which follows the byte field
  int bytesEnd12;    // type 12: end of the byte field
  int b;             // check field 2 ends at column n - b - 2
  int c;             // bottom pattern: light where column mod c = 1
  int a;             // the tail: the last a columns of the last data row
};

// clang-format off
inline constexpr std::array<CardCodeSize, 5> kCardCodeSizes{{
    //  n  T6  bytes10 digits10 bytes12   b  c  a
    {13, 14, 48, 84, 80, 5, 6, 6},
    {17, 29, 96, 172, 168, 7, 4, 8},
    {19, 39, 144, 232, 216, 7, 5, 6},
    {23, 62, 240, 372, 368, 9, 4, 8},
    {29, 144, 528, 336, 0, 13, 7, 6},
}};
// clang-format on

inline constexpr int kMinCardCodeSize = 13;
inline constexpr int kMaxCardCodeSize = 29;
inline constexpr int kCardTypeBits = 6;

constexpr const CardCodeSize* FindCardCodeSize(int n) {
  for (const CardCodeSize& size : kCardCodeSizes) {
    if (size.n == n) return &size;
  }
  return nullptr;
}

// Payload bits of the data area: rows 2 ... n - 3, columns 1 ... n - 3.
constexpr int CardDataBits(int n) { return (n - 4) * (n - 3); }

enum CardContentType : std::uint32_t {
  kCardTypeBytesAndDigits = 10,
  kCardTypeBusinessCard = 11,
  kCardTypeBytes = 12,
};

inline constexpr std::array<std::uint32_t, 18> kAcceptedCardTypes{1,  2,  3,  5,  6,  7,  8,  9,  10,
                                                                  11, 12, 16, 17, 18, 19, 20, 29, 63};

constexpr bool IsAcceptedCardType(std::uint32_t type) {
  for (std::uint32_t accepted : kAcceptedCardTypes) {
    if (accepted == type) return true;
  }
  return false;
}

// Types other than 10, 11 and 12 carry 6-bit text, at sizes below 29 only.
constexpr bool IsPlainCardType(std::uint32_t type) {
  return type != kCardTypeBytesAndDigits && type != kCardTypeBusinessCard && type != kCardTypeBytes;
}

// 6-bit text: 0-9 digits, 10-35 letters, 36-58 punctuation; 59, 61, 62 and 63 read as space.
inline constexpr std::string_view kCardTextAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz!\"#$%&'()*+,-./:;=?@\\_~";
inline constexpr int kCardTextEnd = 60;
inline constexpr int kCardTextSpace = 59;

// 4-bit digits: 0-9, then "+", "*", "#", "p" and space; 15 ends the field.
inline constexpr std::string_view kCardDigitAlphabet = "0123456789+*#p ";
inline constexpr int kCardDigitEnd = 15;

inline constexpr std::uint8_t kCardByteEnd = 0;

// The character of a 6-bit code in `alphabet` (the reader's unless another build brings its own);
// codes past its end read as space.
constexpr char CardTextCharacter(int code, std::string_view alphabet = kCardTextAlphabet) {
  return code < static_cast<int>(alphabet.size()) ? alphabet[static_cast<std::size_t>(code)] : ' ';
}

// The code of a character of the 6-bit alphabet (space: 59); nothing for any other character.
constexpr std::optional<int> CardTextCode(char character) {
  if (character == ' ') return kCardTextSpace;
  const std::size_t at = kCardTextAlphabet.find(character);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

constexpr std::optional<int> CardDigitCode(char character) {
  const std::size_t at = kCardDigitAlphabet.find(character);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

// The name field's escapes: 0xEE 0xB8 and a third byte stand for a common company-name word.
inline constexpr std::uint8_t kNameEscapeLead = 0xEE;
inline constexpr std::uint8_t kNameEscapeSecond = 0xB8;
struct NameEscape {
  std::uint8_t code;
  std::string_view utf8;
};
// clang-format off
inline constexpr std::array<NameEscape, 5> kNameEscapes{{
    {0x81, "\xE5\x8F\xB0\xE7\x81\xA3"},
    {0x82, "\xE7\xBE\x8E\xE5\x95\x86"},
    {0x83, "\xE7\xA7\x91\xE6\x8A\x80"},
    {0x84, "\xE8\xB3\x87\xE8\xA8\x8A"},
    {0x85, "\xE8\x82\xA1\xE4\xBB\xBD\xE6\x9C\x89\xE9\x99\x90\xE5\x85\xAC\xE5\x8F\xB8"},
}};
// clang-format on

// The business card (type 11 at size 29): its fields by payload bit position. The address
// numbers go into text4 as a postal code and "#", then the compact address words: section "S",
// lane "R", alley "L", house number "H", "E" sub-numbers, basement "B", floor "F" and a last
// value whose form a 2-bit selector picks ("E%d " for 1, "%dM" for 2, nothing for 0 and 3).
enum class CardFieldKind { kBytes, kNameBytes, kDigits, kNumber, kText };
struct CardField {
  std::string_view name;  // the writer's option name
  int first;              // first payload bit
  int width;              // bits
  CardFieldKind kind;
  std::string_view format = {};  // numbers: how the value is written into text4
  bool writtenWhenZero = false;
};

inline constexpr int kBusinessCardSize = 29;
inline constexpr int kBusinessCardBits = 642;
inline constexpr int kBusinessCardSelectorFirst = 447;
inline constexpr int kBusinessCardSelectorWidth = 2;
inline constexpr int kBusinessCardLastFirst = 449;
inline constexpr int kBusinessCardLastWidth = 13;
inline constexpr std::array<std::string_view, 4> kBusinessCardLastFormats{"", "E%d ", "%dM", ""};

// clang-format off
inline constexpr std::array<CardField, 12> kBusinessCardFields{{
    {"name", 0, 120, CardFieldKind::kNameBytes},
    {"tel", 120, 72, CardFieldKind::kDigits},
    {"postal", 192, 10, CardFieldKind::kNumber, "%d#", true},
    {"street", 202, 192, CardFieldKind::kBytes},
    {"section", 394, 4, CardFieldKind::kNumber, "%dS"},
    {"lane", 398, 11, CardFieldKind::kNumber, "%dR"},
    {"alley", 409, 11, CardFieldKind::kNumber, "%dL"},
    {"house", 420, 11, CardFieldKind::kNumber, "%dH"},
    {"sub", 431, 8, CardFieldKind::kNumber, "E%d "},
    {"basement", 439, 1, CardFieldKind::kNumber, "B"},
    {"floor", 440, 7, CardFieldKind::kNumber, "%dF"},
    {"text", 462, 180, CardFieldKind::kText},
}};
// clang-format on

}  // namespace card_code
