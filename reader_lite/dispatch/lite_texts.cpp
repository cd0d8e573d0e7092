#include "reader_lite/dispatch/lite_texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace reader_lite {
namespace {

constexpr std::array<std::pair<char16_t, char16_t>, 7> kAbbreviations{{
    {u'S', u'段'},
    {u'R', u'巷'},
    {u'L', u'弄'},
    {u'H', u'號'},
    {u'E', u'之'},
    {u'F', u'樓'},
    {u'M', u'室'},
}};

}  // namespace

std::u16string_view TextOf(std::span<const char16_t> text) {
  const auto end = std::find(text.begin(), text.end(), u'\0');
  return std::u16string_view(text.data(), static_cast<std::size_t>(end - text.begin()));
}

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
    const auto it =
        std::find_if(kAbbreviations.begin(), kAbbreviations.end(), [c](const auto& a) { return a.first == c; });
    expanded += it == kAbbreviations.end() ? c : it->second;
  }
  return expanded;
}

}  // namespace reader_lite
