#pragma once
// The one-letter abbreviations of a Taiwanese street address that name cards carry ("12H3F" for
// 12號3樓), as both dispatchers expand them.

#include <string_view>

namespace reader {

struct AddressAbbreviation {
  char16_t letter;
  std::u16string_view text;
  std::string_view utf8;  // the same text, for the byte form of an address
};

// The earlier build knows the first seven; the reader adds B, the basement.
// clang-format off
inline constexpr AddressAbbreviation kAddressAbbreviations[] = {
    {u'S', u"段", "段"}, {u'R', u"巷", "巷"}, {u'L', u"弄", "弄"}, {u'H', u"號", "號"},
    {u'E', u"之", "之"}, {u'F', u"樓", "樓"}, {u'M', u"室", "室"}, {u'B', u"地下", "地下"},
};
// clang-format on

enum class AbbreviationSet { kReader, kEarlierBuild };

// The abbreviation `letter` stands for in that set; nothing (null) for any other character.
constexpr const AddressAbbreviation* FindAbbreviation(char16_t letter, AbbreviationSet set) {
  for (const AddressAbbreviation& abbreviation : kAddressAbbreviations) {
    if (abbreviation.letter != letter) continue;
    if (letter == u'B' && set == AbbreviationSet::kEarlierBuild) return nullptr;
    return &abbreviation;
  }
  return nullptr;
}

}  // namespace reader
