#include "reader_lite/dispatch/lite_texts.h"

#include <algorithm>

#include "reader/core/address_abbreviations.h"

namespace reader_lite {

void DecodeUtf8InPlace(std::span<char16_t> text) {
  const std::size_t length = TextOf(text).size();
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < length) {
    const unsigned lead = text[in] & 0xFF;
    if (lead < 0x80) {
      text[out++] = static_cast<char16_t>(lead);
      in += 1;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      if (in + 1 >= length) break;
      text[out++] = static_cast<char16_t>(((lead & 0x1F) << 6) | (text[in + 1] & 0x3F));
      in += 2;
    } else {
      if (in + 2 >= length) break;
      text[out++] = static_cast<char16_t>(((lead & 0x0F) << 12) | ((text[in + 1] & 0x3F) << 6) | (text[in + 2] & 0x3F));
      in += 3;
    }
  }
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(out), text.end(), u'\0');
}

std::u16string ExpandLiteAddress(std::u16string_view address) {
  std::u16string expanded;
  for (const char16_t c : address) {
    const reader::AddressAbbreviation* abbreviation =
        reader::FindAbbreviation(c, reader::AbbreviationSet::kEarlierBuild);
    if (abbreviation != nullptr) {
      expanded += abbreviation->text;
    } else {
      expanded += c;
    }
  }
  return expanded;
}

}  // namespace reader_lite
