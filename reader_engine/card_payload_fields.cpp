/*
 * Translates the payload bits of a checked card code into the result's texts. ReadCardPayload
 * picks the layout by content type, and ReadCodes does the common work of cutting a bit range into
 * fixed-width codes up to an end code, with small readers supplying the width and the character
 * mapping. A business card is driven by a field table instead, where the kind of a field selects
 * both its reader and the text it goes to.
 */
#include "reader_engine/card_payload_fields.h"

#include <array>
#include <charconv>

#include "reader_engine/text_writer.h"

namespace reader_engine {
namespace {

// Most significant bit first, with one payload entry per bit: entries 1, 0, 1, 1 give 11. The
// caller keeps first + width within the payload.
std::uint32_t ReadBits(CardPayload payload, int first, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = value * 2 + payload[static_cast<std::size_t>(first + i)];
  return value;
}

// Codes of `width` bits from `first` while a whole code fits before `end`; stops at `endCode`.
template <typename Put>
void ReadCodes(CardPayload payload, int first, int end, int width, std::uint32_t endCode, Put&& put) {
  // Leftover bits too few for a code are ignored: with 8-bit codes and a range of 30 bits, codes
  // start at 0, 8 and 16 and the last six bits are skipped.
  for (int at = first; at + width <= end; at += width) {
    const std::uint32_t code = ReadBits(payload, at, width);
    if (code == endCode) return;
    put(code);
  }
}

void ReadBytes(CardPayload payload, int first, int end, TextWriter& text) {
  // The end code is tested before the writer is called, so it does not appear in the text.
  ReadCodes(payload, first, end, 8, card_code::kCardByteEnd,
            [&text](std::uint32_t code) { text.Put(static_cast<char>(code)); });
}

void ReadDigits(CardPayload payload, int first, int end, TextWriter& text) {
  ReadCodes(payload, first, end, 4, card_code::kCardDigitEnd,
            [&text](std::uint32_t code) { text.Put(card_code::kCardDigitAlphabet[code]); });
}

void ReadText(CardPayload payload, int first, int end, TextWriter& text, std::string_view alphabet) {
  ReadCodes(payload, first, end, 6, card_code::kCardTextEnd, [&text, alphabet](std::uint32_t code) {
    text.Put(card_code::CardTextCharacter(static_cast<int>(code), alphabet));
  });
}

// The name's bytes with the escapes 0xEE 0xB8 0x81 ... 0x85 written out as their words.
void ReadName(CardPayload payload, int first, int end, TextWriter& text) {
  // The count held doubles as the state: 0 is outside an escape, 1 after the lead byte, 2 after
  // the second byte. It reaches 3 just before a flush.
  std::array<std::uint8_t, 16> pending{};  // the bytes of an escape not yet complete
  std::size_t held = 0;
  auto flush = [&] {
    for (std::size_t i = 0; i < held; ++i) text.Put(static_cast<char>(pending[i]));
    held = 0;
  };
  ReadCodes(payload, first, end, 8, card_code::kCardByteEnd, [&](std::uint32_t code) {
    const auto byte = static_cast<std::uint8_t>(code);
    if (held == 0) {
      if (byte == card_code::kNameEscapeLead) {
        pending[held++] = byte;
      } else {
        text.Put(static_cast<char>(byte));
      }
      return;
    }
    if (held == 1) {
      pending[held++] = byte;
      // With a different second byte this is no escape, and both bytes go out unchanged.
      if (byte != card_code::kNameEscapeSecond) flush();
      return;
    }
    for (const card_code::NameEscape& escape : card_code::kNameEscapes) {
      if (escape.code == byte) {
        // Dropping the held bytes is what replaces the escape by its word; an unknown third byte
        // falls through, and all three are written as they came.
        held = 0;
        text.Put(escape.utf8);
        return;
      }
    }
    pending[held++] = byte;
    flush();
  });
  // The field or its end code may cut an escape short. The bytes still held are then written as
  // plain bytes and not lost.
  flush();
}

void PutFormatted(TextWriter& text, std::string_view format, std::uint32_t value) {
  // Sixteen characters are ample for a 32-bit number, which has at most ten digits.
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  const std::string_view number(digits.data(),
                                error == std::errc{} ? static_cast<std::size_t>(end - digits.data()) : 0);
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Replaces the placeholder by hand, so the format is never passed to a printf function: "a%db"
    // with 7 gives "a7b". The extra step of i skips the d; a % without a d after it is copied.
    if (format.substr(i, 2) == "%d") {
      text.Put(number);
      ++i;
    } else {
      text.Put(format[i]);
    }
  }
}

void ReadBusinessCard(CardPayload payload, EngineResult& result, std::string_view alphabet) {
  // The writers outlive the loop, so fields of the same kind continue one text in table order.
  TextWriter name(result.text1);
  TextWriter telephone(result.text2);
  TextWriter street(result.text3);
  TextWriter address(result.text4);
  TextWriter further(result.text5);
  for (const card_code::CardField& field : card_code::kBusinessCardFields) {
    const int end = field.first + field.width;
    switch (field.kind) {
      case card_code::CardFieldKind::kNameBytes: ReadName(payload, field.first, end, name); break;
      case card_code::CardFieldKind::kDigits: ReadDigits(payload, field.first, end, telephone); break;
      case card_code::CardFieldKind::kBytes: ReadBytes(payload, field.first, end, street); break;
      case card_code::CardFieldKind::kText: ReadText(payload, field.first, end, further, alphabet); break;
      case card_code::CardFieldKind::kNumber: {
        const std::uint32_t value = ReadBits(payload, field.first, field.width);
        // A zero number normally leaves out its surrounding words too, unless the field asks to be
        // written regardless.
        if (value != 0 || field.writtenWhenZero) PutFormatted(address, field.format, value);
        break;
      }
    }
  }
  const std::uint32_t selector =
      ReadBits(payload, card_code::kBusinessCardSelectorFirst, card_code::kBusinessCardSelectorWidth);
  const std::uint32_t last = ReadBits(payload, card_code::kBusinessCardLastFirst, card_code::kBusinessCardLastWidth);
  // The selector chooses the wording around the last number, which follows the table's address
  // fields and is left out when zero.
  if (last != 0) PutFormatted(address, card_code::kBusinessCardLastFormats[selector], last);
}

}  // namespace

void ReadCardPayload(const card_code::CardCodeSize& size, std::uint32_t type, CardPayload payload, EngineResult& result,
                     std::string_view textAlphabet) {
  TextWriter text1(result.text1);
  switch (type) {
    case card_code::kCardTypeBytesAndDigits: {
      ReadBytes(payload, 0, size.bytesEnd10, text1);
      TextWriter text2(result.text2);
      // The digits start at the fixed end of the byte area, even when an end code stopped the
      // bytes earlier.
      ReadDigits(payload, size.bytesEnd10, size.digitsEnd10, text2);
      return;
    }
    case card_code::kCardTypeBytes: ReadBytes(payload, 0, size.bytesEnd12, text1); return;
    case card_code::kCardTypeBusinessCard:
      // At any other size a business card yields no text, though the matrix has passed its checks.
      if (size.n == card_code::kBusinessCardSize) ReadBusinessCard(payload, result, textAlphabet);
      return;
    default:
      // Plain text is for the sizes below 29; it stops once its position passes 6 x T6.
      if (size.n < card_code::kMaxCardCodeSize) ReadText(payload, 0, 6 * size.textCapacity, text1, textAlphabet);
      return;
  }
}

}  // namespace reader_engine
