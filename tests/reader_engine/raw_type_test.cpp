/*
 * Checks the code ClassifyRawType derives from the two decoded texts, and the edit it makes to
 * text1 for some prefixes. The table runs each case on fresh zeroed buffers and compares both the
 * code and the text left behind. Two further tests look at the raw bytes, where a comparison up to
 * the terminator would miss leftovers or a read past the end.
 */
#include "reader_engine/raw_type.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace reader_engine {
namespace {

// One row of inputs and results. A match in text2 decides before text1 is looked at: "part" alone
// would be plain text, but with "90:3:1:2:4" beside it the code is 27.
struct RawTypeCase {
  std::string text1;
  std::string text2;
  std::uint32_t code;
  std::string text1After;
};

constexpr auto kUnchanged = "\x01";  // text1After placeholder: text1 stays as it was

// clang-format off
const RawTypeCase kCases[] = {
    {"anything", std::string("D:A\x01\x01", 5), 28, kUnchanged},
    {"part", "90:3:1:2:4", 27, kUnchanged},
    {"PE:123", "", 0, kUnchanged},
    {"TEL:0312345678", "", 1, "0312345678"},
    {"tel:5", "", 1, "5"},
    {"TEL", "", 1, "TEL"},  // shorter than the four bytes that would go
    {"T", "", 1, "T"},      // the beginning of "TEL" counts as "TEL"
    {"WTAI://wp/mc;0312345678", "", 17, kUnchanged},
    {"http://example.com", "", 2, kUnchanged},
    {"HTTPs://example.com", "", 2, kUnchanged},
    {"httpx://example.com", "", 0, kUnchanged},
    {"http", "", 0, kUnchanged},
    {"SMS:0312345678", "", 18, kUnchanged},
    {"smsto:0312345678:hi", "", 18, kUnchanged},
    {"SMSX", "", 0, kUnchanged},
    {"smtp:a@b.c", "", 19, "a@b.c"},
    {"SMTP", "", 19, "SMTP"},
    {"BEGIN:VCARD\r\nFN:A", "", 20, kUnchanged},
    {"begin:vcalendar\r\n", "", 29, kUnchanged},
    {"BEGIN:VCA", "", 20, kUnchanged},  // the shorter text matches the first of the two
    {"MEBKM:TITLE:x;URL:y;;", "", 21, kUnchanged},
    {"MATMSG:TO:a@b;;", "", 23, kUnchanged},
    {"mecard:N:x;;", "", 22, kUnchanged},
    {"see HTTPS://example.com", "", 24, kUnchanged},
    {"MAILTO:a@b.c", "", 25, kUnchanged},
    {"MEMORY:x", "", 26, kUnchanged},
    {"name a@b.c", "", 19, kUnchanged},
    {"@start", "", 16, kUnchanged},  // "@" must not be the first byte
    {"plain words", "", 16, kUnchanged},
    {"", "", 0, kUnchanged},
};
// clang-format on

TEST(RawTypeTest, ClassifiesTheCaseTable) {
  for (const RawTypeCase& c : kCases) {
    std::array<char, kEngineTextSize> text1{};
    std::array<char, kEngineTextSize> text2{};
    // The copy brings no terminator; the zeroed array supplies it.
    std::copy(c.text1.begin(), c.text1.end(), text1.begin());
    std::copy(c.text2.begin(), c.text2.end(), text2.begin());
    EXPECT_EQ(ClassifyRawType(EngineText(text1), text2), c.code) << c.text1;
    const std::string expected = c.text1After == kUnchanged ? c.text1 : c.text1After;
    EXPECT_EQ(std::string(text1.data()), expected) << c.text1;
  }
}

TEST(RawTypeTest, RemovalShiftsTheTerminatorAndClearsTheTail) {
  std::array<char, kEngineTextSize> text1{};
  const std::array<char, kEngineTextSize> text2{};
  const std::string tel = "TEL:12";
  std::copy(tel.begin(), tel.end(), text1.begin());
  ASSERT_EQ(ClassifyRawType(EngineText(text1), text2), 1u);
  // The explicit length 6 makes the comparison cover the zeros too: "TEL:12" loses four bytes,
  // leaving "12" and four cleared bytes.
  EXPECT_EQ(std::string(text1.data(), 6), std::string("12\0\0\0\0", 6));
}

TEST(RawTypeTest, AnUnterminatedTextIsReadWithinItsBuffer) {
  std::array<char, kEngineTextSize> text1{};
  // No zero byte remains anywhere, so only the buffer's size can end the scan.
  text1.fill('t');
  std::copy_n("SMTP:", 5, text1.begin());
  const std::array<char, kEngineTextSize> text2{};
  EXPECT_EQ(ClassifyRawType(EngineText(text1), text2), 19u);
  EXPECT_EQ(std::string(text1.data(), kEngineTextSize - 5), std::string(kEngineTextSize - 5, 't'));
  // Removing the five bytes of "SMTP:" moves the rest forward by five, and the five places freed
  // at the end must be zero.
  EXPECT_EQ(std::string(text1.data() + kEngineTextSize - 5, 5), std::string(5, '\0'));
}

}  // namespace
}  // namespace reader_engine
