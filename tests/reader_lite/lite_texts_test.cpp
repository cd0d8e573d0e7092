// The earlier reader's in-place UTF-8 decoding of the engine's byte units.

#include "reader_lite/dispatch/lite_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace reader_lite {
namespace {

TEST(LiteTexts, DecodesUtf8InPlaceAndClearsTheRest) {
  const struct {
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"caf\xC3\xA9", u"café"},
      {"\xE8\x8C\xB6", u"茶"},
      {"\xF0\x9F\x98\x82 ok", u"\U0001F602 ok"},  // beyond U+FFFF: a surrogate pair
      {"\xF0\x8F\xBF\xBFz", u"\uFFFDz"},          // four bytes for what needs three
      {"a\xF0\x9F\x98", u"a"},                    // cut off by the end
      {"ab\xE4\xB8", u"ab"},
  };
  for (const auto& c : cases) {
    std::array<char16_t, 12> text;
    text.fill(u'#');
    for (std::size_t i = 0; i < c.bytes.size(); ++i) text[i] = static_cast<unsigned char>(c.bytes[i]);
    text[c.bytes.size()] = 0;
    DecodeUtf8InPlace(text);
    EXPECT_EQ(std::u16string(TextOf(text)), c.expected) << c.bytes;
    for (std::size_t i = c.expected.size(); i < text.size(); ++i) EXPECT_EQ(text[i], 0) << c.bytes << " unit " << i;
  }
}

}  // namespace
}  // namespace reader_lite
