/*
 * Checks a content and packs it into the payload, one vector element per bit. BuildPayload settles
 * the size, the type and the option combinations first, and WriteFields then picks the layout for
 * the type. Texts are translated into numeric codes before the codes are placed in their slot.
 * Helpers report through a string that is empty on success, and the first message ends the work,
 * so a refused content yields no bits.
 */
#include "card_code/card_payload.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace card_code {
namespace {

class PayloadBits {
 public:
  explicit PayloadBits(int count) : bits_(static_cast<std::size_t>(count), 0) {}

  // Most significant bit first: value 10 in width 4 becomes 1, 0, 1, 0. Higher bits of the value
  // are dropped and the range is not tested, so callers check their limits beforehand.
  void Put(int first, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) bits_[static_cast<std::size_t>(first + i)] = (value >> (width - 1 - i)) & 1u;
  }
  std::vector<std::uint8_t> Take() { return std::move(bits_); }

 private:
  std::vector<std::uint8_t> bits_;
};

// A field of codes of `width` bits in [first, end), closed by `endCode` when there is room.
struct FieldSlot {
  std::string_view what;
  int first;
  int end;
  int width;
  std::uint32_t endCode;
};

// A full field gets no end code: in the 80 bits of type 12 at size 13, 9 bytes are followed by one
// and 10 are not.
std::string WriteCodes(PayloadBits& bits, const FieldSlot& slot, const std::vector<std::uint32_t>& codes) {
  // A slot may end before it starts: type 10 at size 29 has its digits from 528 to 336, and the
  // clamp makes that room for none. Empty digits still pass, without an end code.
  const int capacity = std::max(0, (slot.end - slot.first) / slot.width);
  if (static_cast<int>(codes.size()) > capacity) {
    return std::string(slot.what) + " holds at most " + std::to_string(capacity) +
           (slot.width == 8 ? " bytes" : " characters") + " here, not " + std::to_string(codes.size());
  }
  int at = slot.first;
  for (std::uint32_t code : codes) {
    bits.Put(at, slot.width, code);
    at += slot.width;
  }
  if (at + slot.width <= slot.end) bits.Put(at, slot.width, slot.endCode);
  return {};
}

std::string Describe(char c) {
  // Unsigned, because a plain char may be negative, and a byte such as 0xE5 would then print with
  // its sign bits.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}

// The codes of `text` in a small alphabet; a message naming the alphabet for a character outside.
std::string AlphabetCodes(std::string_view text, std::string_view what, std::optional<int> (*code)(char),
                          std::string_view alphabet, std::vector<std::uint32_t>& codes) {
  // Codes are appended to what the vector already holds, so a caller that reuses it clears it
  // first.
  for (char c : text) {
    const std::optional<int> value = code(c);
    if (!value) return Describe(c) + " is not in the " + std::string(alphabet) + " of " + std::string(what);
    codes.push_back(static_cast<std::uint32_t>(*value));
  }
  return {};
}

std::string TextCodes(std::string_view text, std::string_view what, std::vector<std::uint32_t>& codes) {
  return AlphabetCodes(text, what, CardTextCode, "6-bit alphabet (0-9, a-z, space, !\"#$%&'()*+,-./:;=?@\\_~)", codes);
}

std::string DigitCodes(std::string_view text, std::string_view what, std::vector<std::uint32_t>& codes) {
  return AlphabetCodes(text, what, CardDigitCode, "digits (0-9, +, *, #, p, space)", codes);
}

// The field counts bytes, not characters: a UTF-8 character of three bytes takes three places.
std::string ByteCodes(std::string_view text, std::string_view what, std::vector<std::uint32_t>& codes) {
  for (char c : text) {
    if (c == '\0') return std::string(what) + " cannot hold a NUL byte, which ends the field";
    codes.push_back(static_cast<unsigned char>(c));
  }
  return {};
}

// The name field's common words go in as their three-byte escapes.
std::string NameCodes(std::string_view text, std::vector<std::uint32_t>& codes) {
  std::string packed;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const NameEscape& escape : kNameEscapes) {
      // substr stops at the end of the text, so a cut-off word does not match and is copied byte
      // by byte. A match of 12 bytes shrinks to 3, and it is the packed length that must fit the
      // field's 15 bytes.
      if (text.substr(i, escape.utf8.size()) == escape.utf8) {
        packed += static_cast<char>(kNameEscapeLead);
        packed += static_cast<char>(kNameEscapeSecond);
        packed += static_cast<char>(escape.code);
        i += escape.utf8.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) packed += text[i++];
  }
  return ByteCodes(packed, "the name", codes);
}

std::string WriteBusinessCard(PayloadBits& bits, const CardCodeContent& content) {
  // One index serves the field table and both content arrays, so their orders must agree.
  for (std::size_t f = 0; f < kBusinessCardFields.size(); ++f) {
    const CardField& field = kBusinessCardFields[f];
    // The slots keep only a view of this string, so it has to outlive them.
    const std::string what = "--" + std::string(field.name);
    const FieldSlot bytes{what, field.first, field.first + field.width, 8, kCardByteEnd};
    std::vector<std::uint32_t> codes;
    std::string error;
    switch (field.kind) {
      case CardFieldKind::kNumber: {
        const std::uint32_t limit = (1u << field.width) - 1;
        if (content.cardNumbers[f] > limit) return what + " is at most " + std::to_string(limit);
        bits.Put(field.first, field.width, content.cardNumbers[f]);
        // Numbers are complete here. Only the two byte kinds break out to the shared write below
        // the switch; digits and text need slots of 4 and 6 bits and write for themselves.
        continue;
      }
      case CardFieldKind::kNameBytes: error = NameCodes(content.cardTexts[f], codes); break;
      case CardFieldKind::kBytes: error = ByteCodes(content.cardTexts[f], what, codes); break;
      case CardFieldKind::kDigits:
        error = DigitCodes(content.cardTexts[f], what, codes);
        if (error.empty()) error = WriteCodes(bits, {what, bytes.first, bytes.end, 4, kCardDigitEnd}, codes);
        if (!error.empty()) return error;
        continue;
      case CardFieldKind::kText:
        error = TextCodes(content.cardTexts[f], what, codes);
        if (error.empty()) error = WriteCodes(bits, {what, bytes.first, bytes.end, 6, kCardTextEnd}, codes);
        if (!error.empty()) return error;
        continue;
    }
    if (error.empty()) error = WriteCodes(bits, bytes, codes);
    if (!error.empty()) return error;
  }
  if (content.lastSelector < 0 || content.lastSelector > 3) return "the last value's selector is 0 to 3";
  // The selector and this value have no entry in the field table. They fill bits 447 to 461,
  // between floor and text, and 13 bits allow up to 8191.
  const std::uint32_t lastLimit = (1u << kBusinessCardLastWidth) - 1;
  if (content.lastValue > lastLimit) return "the last address value is at most " + std::to_string(lastLimit);
  bits.Put(kBusinessCardSelectorFirst, kBusinessCardSelectorWidth, static_cast<std::uint32_t>(content.lastSelector));
  bits.Put(kBusinessCardLastFirst, kBusinessCardLastWidth, content.lastValue);
  return {};
}

std::string WriteFields(PayloadBits& bits, const CardCodeContent& content, const CardCodeSize& size) {
  std::vector<std::uint32_t> codes;
  std::string error;
  switch (content.type) {
    // At a smaller size a type 11 payload carries nothing but its type; BuildPayload has already
    // refused any card fields there.
    case kCardTypeBusinessCard: return size.n == kBusinessCardSize ? WriteBusinessCard(bits, content) : std::string{};
    case kCardTypeBytesAndDigits:
      error = ByteCodes(content.text, "the text", codes);
      if (error.empty()) error = WriteCodes(bits, {"the text", 0, size.bytesEnd10, 8, kCardByteEnd}, codes);
      if (!error.empty()) return error;
      codes.clear();
      error = DigitCodes(content.digits, "--digits", codes);
      if (error.empty()) {
        error = WriteCodes(bits, {"--digits", size.bytesEnd10, size.digitsEnd10, 4, kCardDigitEnd}, codes);
      }
      return error;
    case kCardTypeBytes:
      error = ByteCodes(content.text, "the text", codes);
      return error.empty() ? WriteCodes(bits, {"the text", 0, size.bytesEnd12, 8, kCardByteEnd}, codes) : error;
    default:
      // This has to precede the write: the 144 characters listed for size 29 would take 864 bits,
      // more than the 650 of its data area.
      if (size.n == kMaxCardCodeSize) return "plain types carry text at sizes 13 to 23 only";
      error = TextCodes(content.text, "the text", codes);
      return error.empty() ? WriteCodes(bits, {"the text", 0, 6 * size.textCapacity, 6, kCardTextEnd}, codes) : error;
  }
}

// A number given as 0 looks the same as one not given, so it does not count as a card field.
bool HasBusinessCardFields(const CardCodeContent& content) {
  for (const std::string& text : content.cardTexts) {
    if (!text.empty()) return true;
  }
  for (std::uint32_t number : content.cardNumbers) {
    if (number != 0) return true;
  }
  return content.lastSelector != 0 || content.lastValue != 0;
}

}  // namespace

PayloadResult BuildPayload(const CardCodeContent& content) {
  const CardCodeSize* size = FindCardCodeSize(content.size);
  if (size == nullptr) return {{}, "the size is 13, 17, 19, 23 or 29 modules"};
  if (!IsAcceptedCardType(content.type)) {
    return {{}, "the type is one of 1-3, 5-12, 16-20, 29 and 63, not " + std::to_string(content.type)};
  }
  const bool card = content.type == kCardTypeBusinessCard;
  if (HasBusinessCardFields(content) && !(card && size->n == kBusinessCardSize)) {
    return {{}, "the business-card fields need type 11 at size 29"};
  }
  if (card && (!content.text.empty() || !content.digits.empty()))
    return {{}, "type 11 takes its fields as options, not TEXT"};
  if (!content.digits.empty() && content.type != kCardTypeBytesAndDigits) return {{}, "--digits needs type 10"};
  const int dataBits = CardDataBits(size->n);
  PayloadBits bits(dataBits);
  std::string error = WriteFields(bits, content, *size);
  if (!error.empty()) return {{}, std::move(error)};
  // At size 13 these are bits 84 to 89. The fields written above end at or before the type, so
  // nothing is overwritten.
  bits.Put(dataBits - kCardTypeBits, kCardTypeBits, content.type);
  return {bits.Take(), {}};
}

}  // namespace card_code
