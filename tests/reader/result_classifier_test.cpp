// The classification table: every raw code of both symbologies into its ResultType and fields.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "classifier_fixture.h"
#include "platform/text_codec.h"
#include "platform/utf16_converter.h"
#include "reader/core/result_classifier.h"

namespace reader {
namespace {

// Runs raw engine codes and their texts through ClassifyResult and compares the filled
// ResultRecord with the expected type and UTF-16 fields. Classify does the setup for every test:
// it builds an engine result from the texts, fills the record with a junk pattern and returns it
// after classification. One test walks a table of ClassifyCase rows; the others look at the postal
// card of code 11, the field capacities and the raw bytes of code 27.
struct ClassifyCase {
  std::uint32_t rawType;
  std::string text1;
  std::int32_t type;
  std::u16string text;
  // Second engine text. Code 10 carries it into phone ("0912"), while the "D:x" of code 28 leaves
  // phone empty.
  std::string text2 = {};
  std::u16string phone = {};
};

// The record is returned by value, so it outlives the fixture, the code pages and the conversion
// context, which end with this call.
ResultRecord Classify(std::uint32_t rawType, std::initializer_list<std::string_view> texts, int hint = 1) {
  test::EngineResultFixture fixture(rawType, texts);
  platform::ReaderCodePages pages;
  reader_text::TextConversionContext conversion;
  conversion.codePages = &pages;
  ResultRecord record;
  std::memset(&record, 0x5A, sizeof record);  // the classifier clears what it does not fill
  ClassifyResult(hint, fixture.result(), record, conversion);
  return record;
}

TEST(ResultClassifierTest, EveryRawCodeGivesItsTypeAndText) {
  // clang-format off
  const ClassifyCase cases[] = {
      {1, "0912345678", TypeTel, u"0912345678"},
      {2, "http://shop.test/a", TypeHttp, u"http://shop.test/a"},
      {2, "HTTPs://shop.test", TypeHttps, u"HTTPs://shop.test"},
      {2, "server/page", TypeHttp, u"http://server/page"},  // card code: a bare address
      {5, "server/page", TypeHttps, u"https://server/page"},
      {5, "http://x", TypeHttp, u"http://x"},
      {2, "http:/x", TypeHttp, u"http://http:/x"},
      {3, "0912/hello", TypeSms, u"SMSTO:0912:hello"},
      {3, "0912/a/b", TypeSms, u"SMSTO:0912:a/b"},
      {4, "shown", TypeShown, u"shown"},
      {8, "echo123", TypeSkype, u"echo123"},
      {10, "Doe", TypeNamePhone, u"Doe", "0912", u"0912"},
      {17, "wtai://wp/mc;0912345678", TypeWtai, u"wtai://wp/mc;0912345678"},
      {18, "SMS:0912:hi", TypeSms, u"SMSTO:0912:hi"},
      {18, "smsto:0912:hi", TypeSms, u"smsto:0912:hi"},
      {19, "a@b.test", TypeMail, u"a@b.test"},
      {20, "BEGIN:VCARD", TypeVcard, u"BEGIN:VCARD"},
      {21, "MEBKM:URL:x;;", TypeMebkm, u"MEBKM:URL:x;;"},
      {22, "MECARD:N:Doe;;", TypeMecard, u"MECARD:N:Doe;;"},
      {23, "MATMSG:TO:a@b;;", TypeMatmsg, u"MATMSG:TO:a@b;;"},
      {24, "see http://x", TypeTextUrl, u"see http://x"},
      {25, "MAILTO:a@b", TypeMailto, u"MAILTO:a@b"},
      {26, "Memory:x", TypeMemory, u"Memory:x"},
      {29, "BEGIN:VCALENDAR", TypeVcalendar, u"BEGIN:VCALENDAR"},
      {28, "data", TypeText, u"data", "D:x"},
      {63, "silent", TypeSilent, u"silent"},
      {0, "PE:x", TypeText, u"PE:x"},
      {6, "six", TypeText, u"six"},
      {16, "plain", TypeText, u"plain"},
      {30, "thirty", TypeText, u"thirty"},
      {62, "", TypeText, u""},
      // Automatic and UTF-8 conversions: Big5 bytes detected, UTF-8 read as UTF-8.
      {16, "\xA4\xA4\xA4\xE5", TypeText, u"中文"},
      {1, "\xC3\xA9", TypeTel, u"é"},
  };
  // clang-format on
  for (const int hint : {1, 2}) {
    // Every row must give the same result under both hints.
    for (const ClassifyCase& c : cases) {
      const ResultRecord record = Classify(c.rawType, {c.text1, c.text2}, hint);
      EXPECT_EQ(record.type, c.type) << c.rawType << " " << c.text1;
      EXPECT_EQ(FieldText(record.text), c.text) << c.rawType << " " << c.text1;
      EXPECT_EQ(FieldText(record.phone), c.phone) << c.rawType;
      // The junk pattern would show here as text if a field had been left alone, so an empty
      // address and zip prove they were cleared.
      EXPECT_EQ(FieldText(record.address), u"") << c.rawType;
      EXPECT_EQ(FieldText(record.zip), u"") << c.rawType;
    }
  }
}

TEST(ResultClassifierTest, PostalCardBuildsTheContactFields) {
  // The five texts are name, phone, street, compact address and e-mail. In "100#5H" the 100 before
  // the "#" is the zip and selects the district, and 5H turns into 5號.
  const ResultRecord full = Classify(11, {"王小明", "0912345678", "", "100#5H", "a@b.test"});
  EXPECT_EQ(full.type, TypeAddressCard);
  EXPECT_EQ(FieldText(full.text), u"王小明");
  EXPECT_EQ(FieldText(full.phone), u"0912345678");
  EXPECT_EQ(FieldText(full.email), u"a@b.test");
  EXPECT_EQ(FieldText(full.zip), u"100");
  EXPECT_EQ(FieldText(full.city), u"台北市中正區");
  EXPECT_EQ(FieldText(full.address), u"5號");

  // Each letter closes the number before it: 3S is 3段, 12R is 12巷, 5E is 5之, 1H is 1號 and 2F is
  // 2樓, all joined after the street.
  const ResultRecord street = Classify(11, {"n", "", "中山路", "605#3S12R5E1H2F"});
  EXPECT_EQ(FieldText(street.city), u"嘉義縣阿里山");
  EXPECT_EQ(FieldText(street.address), u"中山路3段12巷5之1號2樓");

  // A zip without a known district is no failure: the zip is kept and the address built, and only
  // the city stays empty.
  const ResultRecord unknownCode = Classify(11, {"n", "", "", "099#1H"});
  EXPECT_EQ(FieldText(unknownCode.zip), u"099");
  EXPECT_EQ(FieldText(unknownCode.city), u"");
  EXPECT_EQ(FieldText(unknownCode.address), u"1號");

  // A code below 100 written short keeps its zip and its street, without a district.
  for (const auto& [compact, zip] : {std::pair{"99#5H", u"99"}, {"0#5H", u"0"}, {"10#5H", u"10"}}) {
    const ResultRecord shortCode = Classify(11, {"n", "", "street", compact});
    EXPECT_EQ(FieldText(shortCode.zip), zip) << compact;
    EXPECT_EQ(FieldText(shortCode.city), u"") << compact;
    EXPECT_EQ(FieldText(shortCode.address), u"street5號") << compact;
  }

  // No digits before "#", four digits, or no "#" at all reject the compact text as a whole, so
  // even the separate street text does not reach the address.
  for (const char* compact : {"#5H", "1000#5H", "1005H"}) {
    const ResultRecord none = Classify(11, {"n", "", "street", compact});
    EXPECT_EQ(FieldText(none.zip), u"") << compact;
    EXPECT_EQ(FieldText(none.city), u"") << compact;
    EXPECT_EQ(FieldText(none.address), u"") << compact;
  }

  // The joined address is cut at 63 bytes and 32 units.
  const ResultRecord longStreet = Classify(11, {"n", "", std::string(70, 'x'), "100#5H"});
  // For ASCII the byte limit would leave 63 letters, so the 32-unit limit decides, and the 5號 at
  // the end is lost.
  EXPECT_EQ(FieldText(longStreet.address), std::u16string(32, u'x'));
}

TEST(ResultClassifierTest, CopiesStopAtTheFieldCapacity) {
  const std::string longText(2047, 'a');
  const ResultRecord record = Classify(28, {longText, std::string(100, '1')});
  EXPECT_EQ(FieldText(record.text).size(), 1023u);
  // The last unit of the array is the terminator, which is why 2047 letters give 1023 units of
  // text.
  EXPECT_EQ(record.text.back(), 0);

  const ResultRecord card = Classify(10, {"n", std::string(100, '1')});
  EXPECT_EQ(FieldText(card.phone).size(), 63u);

  // A bare card address of full length still fits the scheme in front and stays terminated.
  const ResultRecord web = Classify(5, {std::string(2047, 'w')});
  // The scheme takes 8 of the 1023 units, so 1015 letters of the address remain.
  EXPECT_EQ(FieldText(web.text).substr(0, 8), u"https://");
  EXPECT_EQ(FieldText(web.text).size(), 1023u);
}

// The first three bytes are the UTF-8 form of one character. Conversion would have stored it as a
// single UTF-16 unit and changed the bytes that part lengths and parities are counted on.
TEST(ResultClassifierTest, AppendPartKeepsItsBytesUnconverted) {
  const ResultRecord record = Classify(27, {"\xE4\xB8\xAD\x01", "9:9:0:1:4"});
  const auto* bytes = reinterpret_cast<const unsigned char*>(record.text.data());
  EXPECT_EQ(bytes[0], 0xE4);
  EXPECT_EQ(bytes[3], 0x01);
  // The byte after the data must be zero, although the record was full of the junk pattern before
  // the call.
  EXPECT_EQ(bytes[4], 0x00);
  EXPECT_EQ(record.type, TypeAppendPart);
  EXPECT_EQ(FieldText(record.phone), u"9:9:0:1:4");
}

}  // namespace
}  // namespace reader
