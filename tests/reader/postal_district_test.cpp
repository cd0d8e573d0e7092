// Postal codes to district names and the expansion of the compact address letters.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "reader/core/postal_district.h"

namespace reader {
namespace {

// Checks the postal tables, the lookup from code to name and the expansion of address letters. A
// code is first turned into a table index, and a negative index means it is unknown, so no name
// may be built from it. Names are read up to the first zero unit, which is why each buffer starts
// zeroed; eight units leave room for the longest name here, six characters, and its end.
std::u16string NameOf(int code) {
  std::array<char16_t, 8> city{};
  const int index = FindPostalCode(code);
  if (index < 0) return u"(none)";
  DistrictName(index, city);
  return city.data();
}

TEST(PostalDistrictTest, CodesGiveTheirCountyAndDistrict) {
  // Code 0 stands in the table at places 10 and 406, and 1 at place 11, yet the lookup must reject
  // both: those places lie outside the districts.
  const struct {
    int code;
    std::u16string name;
  } cases[] = {
      {100, u"台北市中正區"}, {207, u"台北縣萬里鄉"}, {300, u"新竹市"},     {605, u"嘉義縣阿里山"},
      {817, u"南海諸島東沙"}, {819, u"南海諸島南沙"}, {290, u"釣魚台列嶼"}, {983, u"花蓮縣富里鄉"},
      {400, u"台中市中區"},   {901, u"屏東縣三地門"}, {99, u"(none)"},      {0, u"(none)"},
      {101, u"(none)"},       {984, u"(none)"},       {1, u"(none)"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(c.code), c.name) << c.code;
}

TEST(PostalDistrictTest, TablesHoldEveryCodeInTheDesignedPlaces) {
  EXPECT_EQ(PostalCodes[10], 0);
  EXPECT_EQ(PostalCodes[11], 1);
  EXPECT_EQ(PostalCodes[37], 27);
  EXPECT_EQ(PostalCodes[38], 100);
  EXPECT_EQ(PostalCodes[405], 983);
  EXPECT_EQ(PostalCodes[406], 0);
  // 100 is district 中正 of county entry 12 (K = 17) with suffix 區 (4).
  EXPECT_EQ(PostalNames[38], (PostalNameEntry{0x0411, u'中', u'正'}));
  int named = 0;
  for (int index = kFirstDistrictIndex; index <= kLastDistrictIndex; ++index) {
    std::array<char16_t, 8> city{};
    DistrictName(index, city);
    // Looking the code up must lead back to the same place, so a code listed twice would fail for
    // one of its places.
    EXPECT_EQ(FindPostalCode(PostalCodes[static_cast<std::size_t>(index)]), index);
    const std::u16string name = city.data();
    if (name.size() >= 3 && name.size() <= 6) ++named;
  }
  // Places 38 to 405 make 405 - 38 + 1 = 368 districts, so each of them has to yield a name of
  // plausible length.
  EXPECT_EQ(named, 368);
}

TEST(PostalDistrictTest, EntryOfCharactersIsReadAsItStands) {
  std::array<char16_t, 8> city{};
  // The first unit is a character here and not a packed number such as 0x0411, so the units are
  // copied directly and the zero ends the name.
  DecodeDistrictEntry({u'綠', u'島', 0}, city);
  EXPECT_EQ(std::u16string(city.data()), u"綠島");
}

TEST(PostalDistrictTest, AddressLettersExpandToTheirCharacters) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"3S12R5E1H2F", "3段12巷5之1號2樓"}, {"B1", "地下1"}, {"7L3M", "7弄3室"}, {"5h", "5h"}, {"", ""},
  };
  for (const auto& c : cases) {
    std::array<char, 64> out{};
    const std::size_t length = ExpandAddress(c.in, out);
    // The returned length marks the end of the text, so the comparison does not lean on a
    // terminator. The "5h" case shows that lower-case letters are left alone.
    EXPECT_EQ(std::string(out.data(), length), c.out) << c.in;
  }
  std::array<char, 4> small{};
  // Each B would expand to two characters of three UTF-8 bytes each, so a result of exactly 4
  // bytes ends inside the second character.
  EXPECT_EQ(ExpandAddress("BBB", small), small.size()) << "cut at the output's size";
}

}  // namespace
}  // namespace reader
