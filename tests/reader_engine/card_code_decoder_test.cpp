// The card-code decoder on matrices of our own writer: every size and payload kind reads back,
// the business card's address words, and the checks that reject damaged or foreign matrices.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "card_code/card_code_writer.h"
#include "reader_engine/card_code_decoder.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {
namespace {

using card_code::CardCode;
using card_code::CardCodeContent;

// Finds a field's position by name, so the test data does not depend on the order of the table. An
// unknown name fails the test and returns 0, which keeps the caller's index usable.
std::size_t FieldIndex(std::string_view name) {
  for (std::size_t f = 0; f < card_code::kBusinessCardFields.size(); ++f) {
    if (card_code::kBusinessCardFields[f].name == name) return f;
  }
  ADD_FAILURE() << "no field " << name;
  return 0;
}

// Keeps one module matrix and five output texts for many decodes. Place draws a card, Flip may
// then alter single modules, and Decode reads whatever the matrix holds. The alterations last
// until the next Place.
class CardDecoding {
 public:
  void Place(const CardCode& code) {
    // The whole matrix is cleared, not just the card's square, so a larger card drawn earlier
    // leaves no modules around a smaller one.
    modules_.fill(0);
    for (int r = 0; r < code.size(); ++r)
      for (int c = 0; c < code.size(); ++c) Flip(r, c, code.IsDark(r, c));
  }
  // Sets the module to the given colour and does not invert it, so callers that want the opposite
  // pass the negated IsDark. Rows are a fixed stride apart whatever the card's size.
  void Flip(int r, int c, bool dark) { modules_[static_cast<std::size_t>(r * kModuleMatrixStride + c)] = dark ? 1 : 0; }
  bool IsDark(int r, int c) const { return modules_[static_cast<std::size_t>(r * kModuleMatrixStride + c)] != 0; }

  bool Decode(int n) {
    ClearTexts();
    return DecodeCardCode(n, type, modules_, result_);
  }
  // Counts from 1 to match text1 to text5 and reads up to the terminating NUL. Decode fills the
  // texts without one, so read them just after a decode that succeeded.
  std::string Text(int i) const {
    const EngineText texts[] = {result_.text1, result_.text2, result_.text3, result_.text4, result_.text5};
    return texts[i - 1].data();
  }

  std::uint32_t type = 0;

 private:
  void ClearTexts() {
    // Filled with x so that a text the decoder leaves untouched cannot pass for an empty one.
    for (int i = 0; i < kEngineTextCount; ++i) texts_[static_cast<std::size_t>(i)].fill('x');
    result_ = {0, texts_[0], texts_[1], texts_[2], texts_[3], texts_[4]};
  }
  std::array<std::uint8_t, kModuleMatrixBytes> modules_{};
  std::array<std::array<char, kEngineTextSize>, kEngineTextCount> texts_{};
  // Refers to the arrays in texts_, so it is declared after them. A copy of this object would
  // still point at the original's arrays.
  EngineResult result_{0, texts_[0], texts_[1], texts_[2], texts_[3], texts_[4]};
};

CardCode Encode(const CardCodeContent& content) {
  card_code::CardCodeResult encoded = card_code::EncodeCardCode(content);
  EXPECT_TRUE(encoded.code.has_value()) << encoded.error;
  // A refused content has already failed the test above. Returning a card of the asked size and
  // type lets the caller go on without reading an empty optional.
  return encoded.code ? *encoded.code : CardCode(content.size, content.type);
}

struct RoundTrip {
  int size;
  std::uint32_t type;
  std::string text;
  std::string digits;
};

TEST(CardCodeDecoder, EverySizeAndPayloadKindReadsBack) {
  // clang-format off
  const RoundTrip cases[] = {
      {13, 2, "abcdefghijklmn", ""},  // a size-13 web address at its capacity of 14 characters
      {13, 16, "a1 !\"#$%&'()*", ""},
      {13, 10, "ABCDEF", "+*#p 0123"},
      {13, 12, "0123456789", ""},
      {17, 63, "~_\\@?=;:/.-,+*)(", ""},
      {17, 10, "name", "0912345678"},
      {19, 5, std::string(39, 'z'), ""},
      {19, 12, "\xE5\x8F\xB0\xE5\x8C\x97", ""},
      {23, 29, "http://example.com/card", ""},
      {23, 10, std::string(30, 'q'), std::string(16, '9')},
      {29, 10, std::string(66, 'w'), ""},  // the digit field is empty at 29
      {29, 12, "", ""},
      {13, 11, "", ""},  // a business card below 29 carries nothing
  };
  // clang-format on
  CardDecoding decoding;
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + " type " + std::to_string(c.type));
    CardCodeContent content;
    content.size = c.size;
    content.type = c.type;
    content.text = c.text;
    content.digits = c.digits;
    decoding.Place(Encode(content));
    ASSERT_TRUE(decoding.Decode(c.size));
    EXPECT_EQ(decoding.type, c.type);
    EXPECT_EQ(decoding.Text(1), c.text);
    EXPECT_EQ(decoding.Text(2), c.digits);
    // These three are expected empty for every case, which the decoder has to write itself because
    // the texts start out full of x.
    for (int i = 3; i <= 5; ++i) EXPECT_EQ(decoding.Text(i), "");
  }
}

CardCodeContent BusinessCard() {
  CardCodeContent content;
  content.size = 29;
  content.type = 11;
  content.cardTexts[FieldIndex("name")] =
      "Lin \xE7\xA7\x91\xE6\x8A\x80\xE8\x82\xA1\xE4\xBB\xBD\xE6\x9C\x89\xE9\x99\x90\xE5\x85\xAC\xE5\x8F\xB8";
  content.cardTexts[FieldIndex("tel")] = "+886223456789";
  content.cardNumbers[FieldIndex("postal")] = 100;
  content.cardTexts[FieldIndex("street")] = "Zhongshan S Rd";
  content.cardNumbers[FieldIndex("section")] = 2;
  content.cardNumbers[FieldIndex("lane")] = 15;
  content.cardNumbers[FieldIndex("house")] = 7;
  content.cardNumbers[FieldIndex("basement")] = 1;
  content.cardNumbers[FieldIndex("floor")] = 3;
  // The selector decides how the last value is written: 2 puts an M after it, giving "501M", while
  // the next test's 1 puts an E before it.
  content.lastSelector = 2;
  content.lastValue = 501;
  content.cardTexts[FieldIndex("text")] = "lin@example.tw";
  return content;
}

TEST(CardCodeDecoder, BusinessCardFillsItsFiveTexts) {
  CardDecoding decoding;
  decoding.Place(Encode(BusinessCard()));
  ASSERT_TRUE(decoding.Decode(29));
  EXPECT_EQ(decoding.type, 11u);
  EXPECT_EQ(decoding.Text(1), BusinessCard().cardTexts[FieldIndex("name")]);
  EXPECT_EQ(decoding.Text(2), "+886223456789");
  EXPECT_EQ(decoding.Text(3), "Zhongshan S Rd");
  // Traced through the fields: postal 100 gives "100#", section 2 "2S", lane 15 "15R", house 7
  // "7H", basement 1 a bare "B", floor 3 "3F" and the last value "501M".
  EXPECT_EQ(decoding.Text(4), "100#2S15R7HB3F501M");  // basement "B" comes before the floor
  EXPECT_EQ(decoding.Text(5), "lin@example.tw");
}

TEST(CardCodeDecoder, BusinessCardNumberZeroAndNameEscapes) {
  CardCodeContent content;
  content.size = 29;
  content.type = 11;
  // The escapes a writer of another make may hold: an unknown third byte and a lone lead stay.
  content.cardTexts[FieldIndex("name")] = "\xEE\xB8\x86-\xEE\x41-\xE5\x8F\xB0\xE7\x81\xA3";
  content.lastSelector = 1;
  content.lastValue = 4;
  CardDecoding decoding;
  decoding.Place(Encode(content));
  ASSERT_TRUE(decoding.Decode(29));
  EXPECT_EQ(decoding.Text(1), "\xEE\xB8\x86-\xEE\x41-\xE5\x8F\xB0\xE7\x81\xA3");
  // A postal number of zero is still written, as "0#", while the other numbers left unset add
  // nothing. Selector 1 with the value 4 gives "E4" and a closing space.
  EXPECT_EQ(decoding.Text(4), "0#E4 ");
}

TEST(CardCodeDecoder, RejectsForeignTypesSizesAndPatterns) {
  CardCodeContent content;
  content.type = 2;
  content.text = "abc";
  const CardCode code = Encode(content);
  CardDecoding decoding;

  decoding.Place(code);
  // Columns 5 to 10 of row 10 hold the type, highest bit first. With just column 8 dark the bits
  // are 000100, which is 4.
  for (int column = 5; column <= 10; ++column) decoding.Flip(10, column, column == 8);  // type 4
  EXPECT_FALSE(decoding.Decode(13));
  EXPECT_EQ(decoding.type, 4u) << "the type is handed out even when it is refused";

  // The card is drawn again before each check, so every refusal comes from one fault alone. This
  // one is an intact size-13 card read as size 15.
  decoding.Place(code);
  EXPECT_FALSE(decoding.Decode(15));
  decoding.Place(code);
  // The top row and left column alternate, starting dark at the corner they share. Column 1 of the
  // top row must therefore be light and row 12 of the left column dark.
  decoding.Flip(0, 1, true);
  EXPECT_FALSE(decoding.Decode(13)) << "top row";
  decoding.Place(code);
  decoding.Flip(12, 0, false);
  EXPECT_FALSE(decoding.Decode(13)) << "left column";
  decoding.Place(code);
  decoding.Flip(12, 1, true);
  EXPECT_FALSE(decoding.Decode(13)) << "bottom pattern";
  decoding.Place(code);
  // Row 1 carries the first part of the checksum, so inverting one of its modules makes it
  // disagree with data that is still intact.
  decoding.Flip(1, 5, !decoding.IsDark(1, 5));
  EXPECT_FALSE(decoding.Decode(13)) << "check field 1";
}

// No error correction: a single wrong module of the data area must never read as other content.
TEST(CardCodeDecoder, OneModuleDataErrorIsRejected) {
  CardCodeContent plain;
  plain.size = 19;
  plain.type = 16;
  plain.text = "card code";
  CardDecoding decoding;
  for (const CardCodeContent& content : {plain, BusinessCard()}) {
    const CardCode code = Encode(content);
    const int n = code.size();
    // The range leaves out the top row, the left column, the checksum row below the top and the
    // last two rows and columns. That makes 15 x 16 = 240 modules at size 19 and 25 x 26 = 650 at
    // size 29.
    for (int r = 2; r <= n - 3; ++r) {
      for (int c = 1; c <= n - 3; ++c) {
        // Drawing the card again undoes the previous flip, so exactly one module is wrong in each
        // decode.
        decoding.Place(code);
        decoding.Flip(r, c, !code.IsDark(r, c));
        EXPECT_FALSE(decoding.Decode(n)) << "size " << n << " module " << r << "," << c;
      }
    }
  }
}

// Each content breaks one rule, and the error has to name that rule. Just a part of the message is
// searched for, so the words around it may change.
TEST(CardCodeWriter, RefusesWhatTheSizeOrTypeCannotCarry) {
  struct Refusal {
    CardCodeContent content;
    std::string_view message;
  };
  CardCodeContent tooLong;
  tooLong.type = 2;
  // One character more than the 14 a web address can hold at size 13.
  tooLong.text = std::string(15, 'a');
  CardCodeContent plainAt29;
  plainAt29.size = 29;
  plainAt29.text = "a";
  CardCodeContent upperCase;
  upperCase.text = "Abc";
  CardCodeContent type4;
  type4.type = 4;
  CardCodeContent nulByte;
  nulByte.type = 12;
  // The length is given because a plain literal would end at the NUL and leave just "a".
  nulByte.text = std::string("a\0b", 3);
  CardCodeContent cardFieldBelow29;
  cardFieldBelow29.type = 11;
  cardFieldBelow29.cardTexts[0] = "x";
  CardCodeContent postalTooLarge = BusinessCard();
  // One above 1023, the largest number that fits ten bits. The rest of the card is valid, so the
  // postal number alone causes the refusal.
  postalTooLarge.cardNumbers[FieldIndex("postal")] = 1024;
  // clang-format off
  const Refusal refusals[] = {
      {tooLong, "at most 14 characters"}, {plainAt29, "sizes 13 to 23"},   {upperCase, "'A' is not in the 6-bit alphabet"},
      {type4, "not 4"},                   {nulByte, "NUL"},                {cardFieldBelow29, "type 11 at size 29"},
      {postalTooLarge, "at most 1023"},
  };
  // clang-format on
  for (const Refusal& refusal : refusals) {
    const card_code::CardCodeResult result = card_code::EncodeCardCode(refusal.content);
    EXPECT_FALSE(result.code.has_value());
    EXPECT_NE(result.error.find(refusal.message), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace reader_engine
