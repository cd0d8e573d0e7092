// Which symbols the reading stage accepts, judged by the first mode indicator of their data.

#include <gtest/gtest.h>

#include <string>

#include "editor_decoder/qr_decoder.h"
#include "symbol/module_matrix.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

constexpr unsigned kByteMode = 0b0100;

// The symbol is drawn turned by 10 degrees, so reading it also involves locating it.
DecodeResult DecodeBuilt(std::initializer_list<BitField> bits, std::string& text) {
  const EncodedSymbol s = BuildVersion1Symbol(bits, symbol::kLevelM, 3);
  return DecodeRendered(RenderMatrix(s.modules, s.size, {.rotationDegrees = 10}), text);
}

TEST(SymbolReading, PlainByteSegment) {
  std::string text;
  ASSERT_EQ(DecodeBuilt({{kByteMode, 4}, {3, 8}, {'A', 8}, {'B', 8}, {'C', 8}, {0, 4}}, text), DecodeOk);
  EXPECT_EQ(text, "ABC");
}

TEST(SymbolReading, StructuredAppendPartGivesItsOwnText) {
  std::string text;
  // Mode 0011 opens a structured append header: 1 is the position counted from zero, 2 stands for
  // three symbols in all, and 0x5A is the parity byte. None of it reaches the text.
  ASSERT_EQ(
      DecodeBuilt({{0b0011, 4}, {1, 4}, {2, 4}, {0x5A, 8}, {kByteMode, 4}, {2, 8}, {'P', 8}, {'2', 8}, {0, 4}}, text),
      DecodeOk);
  EXPECT_EQ(text, "P2");
}

TEST(SymbolReading, LeadingEciOrFnc1IsRejected) {
  std::string text;
  // Both streams continue with a well-formed byte segment for "A", so the leading indicator is
  // what decides the result.
  EXPECT_EQ(DecodeBuilt({{0b0111, 4}, {26, 8}, {kByteMode, 4}, {1, 8}, {'A', 8}, {0, 4}}, text), DecodeNoSymbol);
  EXPECT_EQ(DecodeBuilt({{0b0101, 4}, {kByteMode, 4}, {1, 8}, {'A', 8}, {0, 4}}, text), DecodeNoSymbol);
}

}  // namespace
}  // namespace editor_decoder::test
