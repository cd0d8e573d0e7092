#include <gtest/gtest.h>

#include <string>

#include "editor_decoder/qr_decoder.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

std::string DecodeRendered(const RenderedImage& image) {
  std::string text;
  const int result = DecodeGreyImage(image.grey, image.width, image.height, 127, false, text);
  return result == DecodeOk ? text : "<" + std::to_string(result) + ">";
}

TEST(QrDecoderRoundTrip, PlainSymbol) {
  const EncodedSymbol s = EncodeForTest("HELLO WORLD", symbol::kLevelM, 0);
  ASSERT_GT(s.version, 0);
  RenderOptions o;
  EXPECT_EQ(DecodeRendered(RenderMatrix(s.modules, s.size, o)), "HELLO WORLD");
}

}  // namespace
}  // namespace editor_decoder::test
