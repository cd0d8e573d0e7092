// A card code drawn module by module from its layout, not by our writer: the decoder must read
// its digit field through the right alphabet ("+" is code 10, "*" code 11), and the writer must
// draw the same matrix. A table shared by both could swap codes and still read back its own.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "card_code/card_code_writer.h"
#include "reader_engine/card_code_decoder.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {
namespace {

// Size 13, type 10: the byte "T" (0x54) and its end code from bit 0; from bit 48 the digits
// 1, +, *, # (0001 1010 1011 1100) and the end code 1111; the type 001010 in row 10, columns
// 5 ... 10. The checksum 1601 = 00011001000001 fills row 1 (columns 2 ... 10) and row 11
// (columns 2 ... 6). Row 12 is the bottom pattern, light at column 1.
constexpr std::array<std::string_view, 13> kDrawnDigitsCard{
    "#.#.#.#.#.#.#",  //
    ".....##..#...",  //
    "#.#.#.#......",  //
    ".............",  //
    "#............",  //
    ".............",  //
    "#............",  //
    "..##.#.#.##..",  //
    "###..####....",  //
    ".............",  //
    "#......#.#...",  //
    "......#......",  //
    "#.#####......",  //
};
constexpr int kDrawnSize = 13;

TEST(CardCodeDrawnMatrix, DigitsFieldReadsPlusAndStarWhereTheLayoutPutsThem) {
  std::array<std::uint8_t, kModuleMatrixBytes> modules{};
  for (int r = 0; r < kDrawnSize; ++r) {
    for (int c = 0; c < kDrawnSize; ++c) {
      modules[static_cast<std::size_t>(r * kModuleMatrixStride + c)] =
          kDrawnDigitsCard[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#' ? 1 : 0;
    }
  }
  std::array<std::array<char, kEngineTextSize>, kEngineTextCount> texts{};
  EngineResult result{0, texts[0], texts[1], texts[2], texts[3], texts[4]};
  std::uint32_t type = 0;
  ASSERT_TRUE(DecodeCardCode(kDrawnSize, type, modules, result));
  EXPECT_EQ(type, 10u);
  EXPECT_EQ(std::string(texts[0].data()), "T");
  EXPECT_EQ(std::string(texts[1].data()), "1+*#");
}

TEST(CardCodeDrawnMatrix, WriterDrawsTheSameMatrix) {
  card_code::CardCodeContent content;
  content.size = kDrawnSize;
  content.type = card_code::kCardTypeBytesAndDigits;
  content.text = "T";
  content.digits = "1+*#";
  const card_code::CardCodeResult encoded = card_code::EncodeCardCode(content);
  ASSERT_TRUE(encoded.code.has_value()) << encoded.error;
  for (int r = 0; r < kDrawnSize; ++r) {
    std::string row;
    for (int c = 0; c < kDrawnSize; ++c) row += encoded.code->IsDark(r, c) ? '#' : '.';
    EXPECT_EQ(row, kDrawnDigitsCard[static_cast<std::size_t>(r)]) << "row " << r;
  }
}

}  // namespace
}  // namespace reader_engine
