// The editor's decoder and the camera reader's engine given the same data bit streams and the
// same damaged block. They agree on everything an encoder writes; the rows marked `differ` are
// where their rules part on purpose.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor_decoder/codeword_correction.h"
#include "editor_decoder/data_decoding.h"
#include "reader_engine/data_stream.h"
#include "reader_engine/reed_solomon.h"
#include "symbol/bit_stream.h"
#include "symbol/reed_solomon.h"
#include "symbol/version_table.h"

namespace {

constexpr int kVersion = 1;
constexpr int kDataCount = 19;  // version 1-L

// Mode indicators; each goes in as a 4-bit field ahead of its segment.
constexpr unsigned kNumeric = 0b0001, kByte = 0b0100, kKanji = 0b1000, kEci = 0b0111, kDataHeader = 0b1111;

using Fields = std::vector<std::pair<unsigned, int>>;  // value, width

// Writes the fields one after another from bit 0. The codewords start as zeros, so the bits after
// the last field read as the terminator, mode 0000.
std::vector<std::uint8_t> Pack(const Fields& fields) {
  std::vector<std::uint8_t> codewords(kDataCount, 0);
  int position = 0;
  for (const auto& [value, width] : fields)
    position = symbol::PutBits(codewords, position, static_cast<std::uint16_t>(value), width);
  EXPECT_NE(position, symbol::kBitStreamOverflow);
  return codewords;
}

// The text counts in the comparison even when decoding fails, so the table also fixes what a
// failed decode leaves behind.
struct Outcome {
  bool ok;
  std::string text;
  bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by its name and uses it in failure messages; PrintToString escapes the
// Shift_JIS bytes.
void PrintTo(const Outcome& o, std::ostream* os) { *os << (o.ok ? "ok " : "fails ") << testing::PrintToString(o.text); }

Outcome EditorDecodes(const std::vector<std::uint8_t>& codewords) {
  editor_decoder::ResultText text;
  const bool ok = editor_decoder::DecodeData(kVersion, kDataCount, codewords, false, text);
  return {ok, std::string(text.view())};
}

Outcome EngineDecodes(const std::vector<std::uint8_t>& codewords) {
  // The buffers start as zeros, so text1 reads as an empty string if the engine writes nothing.
  // The engine wants a second text as well, which is not compared.
  std::array<char, reader_engine::kEngineTextSize> text1{};
  std::array<char, reader_engine::kEngineTextSize> text2{};
  reader_engine::BitReader reader;
  reader_engine::SetUpBitReader(reader, codewords);
  const bool ok = reader_engine::DecodeDataStream(reader, kVersion, reader_engine::EngineText(text1),
                                                  reader_engine::EngineText(text2));
  return {ok, std::string(text1.data())};
}

struct StreamCase {
  const char* name;
  Fields fields;
  Outcome editor;
  Outcome engine;
  bool differ;
};

// A 13-bit kanji value is split by 0xC0 and a base is added. 5949 = 30 * 0xC0 + 0xBD gives 0x1EBD:
// the editor adds 0x8140 and gets 9FFD, the engine adds 0xC140 and gets DFFD. At 5948 both still
// use 0x8140 and give 9FFC. On an ECI segment the editor refuses the whole stream, while the
// engine stops and keeps what it has. A count of 0 ends the engine's work with success, but the
// editor goes on to the next segment.
TEST(DecodersCompared, SameBitStreams) {
  // clang-format off
  const StreamCase cases[] = {
      {"numeric and bytes", {{kNumeric, 4}, {3, 10}, {42, 10}, {kByte, 4}, {2, 8}, {'h', 8}, {'i', 8}},
       {true, "042hi"}, {true, "042hi"}, false},
      {"kanji from both ranges", {{kKanji, 4}, {3, 8}, {0, 13}, {0x1AAA, 13}, {5948, 13}},
       {true, "\x81\x40\xE4\xAA\x9F\xFC"}, {true, "\x81\x40\xE4\xAA\x9F\xFC"}, false},
      {"kanji 5949-5951, outside Shift_JIS", {{kKanji, 4}, {3, 8}, {5949, 13}, {5950, 13}, {5951, 13}},
       {true, "\x9F\xFD\x9F\xFE\x9F\xFF"}, {true, "\xDF\xFD\xDF\xFE\xDF\xFF"}, true},
      {"ECI after a segment", {{kByte, 4}, {1, 8}, {'a', 8}, {kEci, 4}, {26, 8}, {kByte, 4}, {1, 8}, {'b', 8}},
       {false, ""}, {true, "a"}, true},
      {"mode 15 (data header)", {{kDataHeader, 4}, {7, 8}, {kByte, 4}, {1, 8}, {'a', 8}},
       {false, ""}, {true, "a"}, true},
      {"count 0 before a segment", {{kByte, 4}, {0, 8}, {kByte, 4}, {1, 8}, {'a', 8}},
       {true, "a"}, {true, ""}, true},
  };
  // clang-format on
  for (const StreamCase& c : cases) {
    const std::vector<std::uint8_t> codewords = Pack(c.fields);
    const Outcome editor = EditorDecodes(codewords);
    const Outcome engine = EngineDecodes(codewords);
    EXPECT_EQ(editor, c.editor) << c.name;
    EXPECT_EQ(engine, c.engine) << c.name;
    // The mark is held against the real outcomes, so a row fails if the decoders come to agree
    // where it says they part.
    EXPECT_EQ(editor != engine, c.differ) << c.name;
  }
}

// A 1-L block carries 7 check codewords: the editor corrects the version table's 2 errors, the
// engine up to 3.
TEST(DecodersCompared, ErrorsBeyondTheEditorsCorrectionLimit) {
  const symbol::BlockSpec spec = symbol::BlockSpecs(kVersion, symbol::kLevelL).first;
  const int n = spec.totalCodewords;
  const int k = spec.dataCodewords;
  ASSERT_EQ(spec.correctableErrors, 2);
  // The buffer is one byte longer than the block while ComputeEcBlock works on its copy; the extra
  // byte goes before the comparisons.
  std::vector<std::uint8_t> clean(static_cast<std::size_t>(n) + 1, 0);
  // The last value is 0x40 + 7 * 18 = 190, so no data codeword wraps.
  for (int i = 0; i < k; ++i) clean[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x40 + 7 * i);
  std::vector<std::uint8_t> check(clean);
  // ComputeEcBlock leaves the check codewords at the start of its buffer, over the data. It
  // therefore works on a copy, and the 7 results are put behind the 19 data codewords in the clean
  // block.
  ASSERT_TRUE(symbol::ComputeEcBlock(check, k, n - k));
  std::copy_n(check.begin(), n - k, clean.begin() + k);
  clean.resize(static_cast<std::size_t>(n));

  for (const int errors : {2, 3}) {
    std::vector<std::uint8_t> damaged(clean);
    // The errors fall on codewords 1, 6 and 11, all among the data. XOR with a value other than
    // zero makes each of them a real error.
    for (int e = 0; e < errors; ++e) damaged[static_cast<std::size_t>(5 * e + 1)] ^= 0x5A;
    std::vector<std::uint8_t> editorBlock(damaged);
    const bool editor = editor_decoder::CorrectBlock(n, k, editorBlock, spec.correctableErrors);
    // Both decoders correct in place, so each gets its own copy of the damaged block.
    std::vector<std::uint8_t> engineBlock(damaged);
    reader_engine::RsDecoder rs;
    // The decoder is set up on engineBlock, and RsCorrect then repairs that same buffer.
    reader_engine::RsInit(rs, engineBlock, n - k);
    const bool engine = reader_engine::RsCorrect(rs);
    EXPECT_EQ(editor, errors <= spec.correctableErrors) << errors;
    EXPECT_TRUE(engine) << errors;
    EXPECT_EQ(engineBlock, clean) << errors;
    // Past its limit the editor must hand the block back as it came, not half corrected.
    EXPECT_EQ(editorBlock, editor ? clean : damaged) << errors;
  }
}

}  // namespace
