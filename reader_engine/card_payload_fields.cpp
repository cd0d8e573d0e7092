/*
 * Decodes the payload bits by cutting fields into codes of fixed width and putting their
 * characters into the result's texts. ReadCardPayload picks the fields by content type and size;
 * bytes, digits, text and names all run through ReadCodes, which handles the field end and the end
 * code, while numbers are read whole and formatted. The business card is driven by its field
 * table, whose order is also the order of the parts in text4.
 */
#include "reader_engine/card_payload_fields.h"

#include <array>
#include <charconv>

#include "reader_engine/text_writer.h"

namespace reader_engine {
namespace {

// The first bit is the most significant: 1, 0, 1 gives 5. The caller keeps first + width within
// the payload, as the index is not checked.
std::uint32_t ReadBits(CardPayload payload, int first, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = value * 2 + payload[static_cast<std::size_t>(first + i)];
  return value;
}

// Codes of `width` bits from `first` while a whole code fits before `end`; stops at `endCode`.
template <typename Put>
void ReadCodes(CardPayload payload, int first, int end, int width, std::uint32_t endCode, Put&& put) {
  // Leftover bits shorter than a code are ignored, and a field whose end lies before its start
  // reads as empty.
  for (int at = first; at + width <= end; at += width) {
    const std::uint32_t code = ReadBits(payload, at, width);
    if (code == endCode) return;
    put(code);
  }
}

void ReadBytes(CardPayload payload, int first, int end, TextWriter& text) {
  ReadCodes(payload, first, end, 8, kCardByteEnd, [&text](std::uint32_t code) { text.Put(static_cast<char>(code)); });
}

void ReadDigits(CardPayload payload, int first, int end, TextWriter& text) {
  // Code 15 ends the field before the lookup, so the index stays within the 15 characters of the
  // alphabet.
  ReadCodes(payload, first, end, 4, kCardDigitEnd, [&text](std::uint32_t code) { text.Put(kCardDigitAlphabet[code]); });
}

void ReadText(CardPayload payload, int first, int end, TextWriter& text, std::string_view alphabet) {
  // Code 60 ends the text whichever alphabet is passed in.
  ReadCodes(payload, first, end, 6, kCardTextEnd,
            [&text, alphabet](std::uint32_t code) { text.Put(CardTextCharacter(static_cast<int>(code), alphabet)); });
}

// The name's bytes with the escapes 0xEE 0xB8 0x81 ... 0x85 written out as their words.
void ReadName(CardPayload payload, int first, int end, TextWriter& text) {
  // At most three bytes are held: the lead, the second byte and a third that matches no escape. EE
  // B8 84 becomes a six-byte word, while EE 41 is written out unchanged.
  std::array<std::uint8_t, 16> pending{};  // the bytes of an escape not yet complete
  std::size_t held = 0;
  auto flush = [&] {
    for (std::size_t i = 0; i < held; ++i) text.Put(static_cast<char>(pending[i]));
    held = 0;
  };
  ReadCodes(payload, first, end, 8, kCardByteEnd, [&](std::uint32_t code) {
    const auto byte = static_cast<std::uint8_t>(code);
    if (held == 0) {
      if (byte == kNameEscapeLead) {
        pending[held++] = byte;
      } else {
        text.Put(static_cast<char>(byte));
      }
      return;
    }
    if (held == 1) {
      pending[held++] = byte;
      if (byte != kNameEscapeSecond) flush();
      return;
    }
    for (const NameEscape& escape : kNameEscapes) {
      if (escape.code == byte) {
        held = 0;
        text.Put(escape.utf8);
        return;
      }
    }
    // An unknown third byte: all three bytes go out as they came.
    pending[held++] = byte;
    flush();
  });
  // The field can end in the middle of an escape; the bytes held so far are still written.
  flush();
}

void PutFormatted(TextWriter& text, std::string_view format, std::uint32_t value) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  const std::string_view number(digits.data(),
                                error == std::errc{} ? static_cast<std::size_t>(end - digits.data()) : 0);
  for (std::size_t i = 0; i < format.size(); ++i) {
    // The number replaces "%d" without leading zeros: "%d#" with 106 gives "106#". A format
    // without "%d", such as "B", is written as it is.
    if (format.substr(i, 2) == "%d") {
      text.Put(number);
      ++i;
    } else {
      text.Put(format[i]);
    }
  }
}

void ReadBusinessCard(CardPayload payload, EngineResult& result, std::string_view alphabet) {
  TextWriter name(result.text1);
  TextWriter telephone(result.text2);
  TextWriter street(result.text3);
  TextWriter address(result.text4);
  TextWriter further(result.text5);
  for (const CardField& field : kBusinessCardFields) {
    const int end = field.first + field.width;
    switch (field.kind) {
      case CardFieldKind::kNameBytes: ReadName(payload, field.first, end, name); break;
      case CardFieldKind::kDigits: ReadDigits(payload, field.first, end, telephone); break;
      case CardFieldKind::kBytes: ReadBytes(payload, field.first, end, street); break;
      case CardFieldKind::kText: ReadText(payload, field.first, end, further, alphabet); break;
      case CardFieldKind::kNumber: {
        const std::uint32_t value = ReadBits(payload, field.first, field.width);
        // Zero means the part is absent, except for the postal code. Postal 100, lane 12 and house
        // 5 give "100#12R5H".
        if (value != 0 || field.writtenWhenZero) PutFormatted(address, field.format, value);
        break;
      }
    }
  }
  const std::uint32_t selector = ReadBits(payload, kBusinessCardSelectorFirst, kBusinessCardSelectorWidth);
  const std::uint32_t last = ReadBits(payload, kBusinessCardLastFirst, kBusinessCardLastWidth);
  // Comes after the loop, so this value stands last in text4. Two bits keep the selector within
  // the four formats; selector 1 with value 7 gives "E7 ".
  if (last != 0) PutFormatted(address, kBusinessCardLastFormats[selector], last);
}

}  // namespace

void ReadCardPayload(const CardCodeSize& size, std::uint32_t type, CardPayload payload, EngineResult& result,
                     std::string_view textAlphabet) {
  TextWriter text1(result.text1);
  switch (type) {
    case kCardTypeBytesAndDigits: {
      ReadBytes(payload, 0, size.bytesEnd10, text1);
      TextWriter text2(result.text2);
      ReadDigits(payload, size.bytesEnd10, size.digitsEnd10, text2);
      return;
    }
    case kCardTypeBytes: ReadBytes(payload, 0, size.bytesEnd12, text1); return;
    case kCardTypeBusinessCard:
      // At other sizes a business card leaves the texts unwritten.
      if (size.n == kBusinessCardSize) ReadBusinessCard(payload, result, textAlphabet);
      return;
    default:
      // Plain text is for the sizes below 29; it stops once its position passes 6 x T6.
      if (size.n < kMaxCardCodeSize) ReadText(payload, 0, 6 * size.textCapacity, text1, textAlphabet);
      return;
  }
}

}  // namespace reader_engine
