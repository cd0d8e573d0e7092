/*
 * Two independent text conversions: one turns byte units into characters within their own buffer,
 * the other copies an address and replaces the units found in the reader's abbreviation table.
 */
#include "reader_lite/dispatch/lite_texts.h"

#include <algorithm>

#include "reader/core/address_abbreviations.h"
#include "reader_text/lenient_utf8.h"

namespace reader_lite {

// A character never takes more units than bytes, so the writing never overtakes the reading.
void DecodeUtf8InPlace(std::span<char16_t> text) {
  const std::size_t length = TextOf(text).size();
  const auto byteAt = [&](std::size_t i) { return text[i]; };
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < length) {
    const reader_text::LenientUtf8Character character = reader_text::ReadLenientUtf8(byteAt, length, in);
    // A length of 0 means that no whole character is left; going on would repeat the same position
    // for ever.
    if (character.length == 0) break;
    for (std::size_t k = 0; k < character.unitCount; ++k) text[out++] = character.units[k];
    in += character.length;
  }
  // Clears what is left of the bytes: E6 AE B5 becomes the one unit 段, and the two units after it
  // become 0.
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
