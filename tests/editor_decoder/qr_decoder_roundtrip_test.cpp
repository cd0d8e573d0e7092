// Symbols from our encoder, drawn as a scanner or camera would see them, read back.

#include <gtest/gtest.h>

#include <string>

#include "editor_decoder/qr_decoder.h"
#include "symbol/module_matrix.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

// The level indexes the letters and so must be 0 to 3; version 5 with index 1 gives "Glyph 5-M".
// The text differs for each version and level, so a mismatch tells which symbol was read. Its
// lower-case letters rule out the alphanumeric mode.
std::string TextFor(int version, int level) { return "Glyph " + std::to_string(version) + "-" + "LMQH"[level]; }

// Every version and level at 3 pixels per module, turned a little so that no edge is aligned
// with the pixel grid.
TEST(QrDecoderRoundTrip, EveryVersionAndLevel) {
  for (int version = 1; version <= symbol::kMaxVersion; ++version) {
    for (const symbol::EcLevel level : symbol::kEcLevels) {
      const std::string text = TextFor(version, level);
      const EncodedSymbol s = EncodeForTest(text, level, version);
      // The encoder moves to a larger version when the text does not fit: "Glyph 1-H" is 9 bytes,
      // and 1-H holds 7. Such a symbol is skipped because the larger version has its own turn in
      // the loop.
      if (s.version != version) continue;  // 1-H cannot hold the text
      RenderOptions o;
      o.moduleSize = 3;
      o.rotationDegrees = 7;
      std::string decoded;
      // ASSERT ends the whole sweep at the first symbol that is not read.
      ASSERT_EQ(DecodeRendered(RenderMatrix(s.modules, s.size, o), decoded), DecodeOk) << text;
      EXPECT_EQ(decoded, text);
    }
  }
}

TEST(QrDecoderRoundTrip, EveryRotationInFifteenDegreeSteps) {
  // Chosen across layouts: version 1 has no alignment pattern, version 4 has one, and from version
  // 7 on there are several, along with version information blocks.
  for (const int version : {1, 4, 7, 22}) {
    const std::string text = TextFor(version, symbol::kLevelM);
    const EncodedSymbol s = EncodeForTest(text, symbol::kLevelM, version);
    // 24 angles for each version. Multiples of 90 keep module edges along the pixel grid, while
    // the others cut across it.
    for (int degrees = 0; degrees < 360; degrees += 15) {
      RenderOptions o;
      o.moduleSize = 3;
      o.rotationDegrees = static_cast<float>(degrees);
      std::string decoded;
      EXPECT_EQ(DecodeRendered(RenderMatrix(s.modules, s.size, o), decoded), DecodeOk) << version << " at " << degrees;
      EXPECT_EQ(decoded, text);
    }
  }
}

// One row of the table below. Options a row leaves out keep the renderer's defaults, so each row
// states just what departs from a plain picture.
struct Distortion {
  const char* name;
  int version;
  RenderOptions options;
};

TEST(QrDecoderRoundTrip, DistortedPictures) {
  // clang-format off
  const Distortion cases[] = {
      {"keystone, version 2", 2, {.moduleSize = 4, .perspectiveX = 0.15f, .perspectiveY = 0.1f}},
      {"keystone, version 5", 5, {.moduleSize = 4, .rotationDegrees = 20, .perspectiveX = -0.15f, .perspectiveY = 0.1f}},
      {"keystone, version 6", 6, {.moduleSize = 4, .perspectiveX = 0.1f, .perspectiveY = -0.15f}},
      {"keystone, version 12", 12, {.moduleSize = 4, .rotationDegrees = 10, .perspectiveX = 0.1f, .perspectiveY = 0.1f}},
      {"keystone, version 25", 25, {.moduleSize = 4, .rotationDegrees = 35, .perspectiveX = -0.1f}},
      {"keystone, version 40", 40, {.moduleSize = 4, .perspectiveX = 0.1f, .perspectiveY = 0.05f}},
      {"2 pixels per module, version 20", 20, {.moduleSize = 2}},
      {"2.5 pixels per module, turned", 10, {.moduleSize = 2.5f, .rotationDegrees = 30}},
      {"one pixel per module", 3, {.moduleSize = 1}},
      {"blur at 3 pixels per module", 15, {.moduleSize = 3, .blurRadius = 1}},
      {"blur and noise, turned", 9, {.moduleSize = 4, .rotationDegrees = 25, .perspectiveX = 0.1f, .blurRadius = 1, .noise = 10}},
      {"heavy noise", 4, {.moduleSize = 5, .noise = 40}},
      {"low contrast", 8, {.moduleSize = 4, .rotationDegrees = 45, .dark = 110, .light = 150}},
  };
  // clang-format on
  for (const Distortion& c : cases) {
    // The text follows from the version, and the level is M throughout, so the cases differ in
    // version and drawing alone.
    const std::string text = TextFor(c.version, symbol::kLevelM);
    const EncodedSymbol s = EncodeForTest(text, symbol::kLevelM, c.version);
    std::string decoded;
    EXPECT_EQ(DecodeRendered(RenderMatrix(s.modules, s.size, c.options), decoded), DecodeOk) << c.name;
    EXPECT_EQ(decoded, text) << c.name;
  }
}

TEST(QrDecoderRoundTrip, MirroredSymbolIsReadOnlyByTheFurtherAttempt) {
  const EncodedSymbol s = EncodeForTest("MIRROR", symbol::kLevelM, 2);
  symbol::ModuleMatrix mirrored;
  for (int x = 0; x < s.size; ++x) {
    // Column x takes column size - 1 - x: in version 2, with 25 modules, column 0 comes from
    // column 24. Mirroring the modules before rendering leaves the drawing itself, with its
    // margins, like that of any other symbol.
    for (int y = 0; y < s.size; ++y) mirrored.at(x, y) = s.modules.at(s.size - 1 - x, y);
  }
  const RenderedImage image = RenderMatrix(mirrored, s.size, {});
  std::string decoded;
  // The picture has no distortion, so the mirroring is the one thing that can stop the designed
  // decode here.
  EXPECT_EQ(DecodeGreyImageAsDesigned(image.grey, image.width, image.height, 128, false, decoded), DecodeNoSymbol);
  EXPECT_EQ(DecodeRendered(image, decoded), DecodeOk);
  EXPECT_EQ(decoded, "MIRROR");
}

TEST(QrDecoderRoundTrip, ShiftJisKanjiText) {
  // Two bytes per character, and the comparison is byte for byte: the decoder must hand back
  // Shift_JIS and not a conversion to UTF-8. The second byte of the middle character is 0x7B, an
  // ASCII brace on its own, so the bytes have to be kept in pairs.
  const std::string text = "\x93\xfa\x96\x7b\x8c\xea";  // three kanji in Shift_JIS
  const EncodedSymbol s = EncodeForTest(text, symbol::kLevelQ, 0);
  std::string decoded;
  EXPECT_EQ(DecodeRendered(RenderMatrix(s.modules, s.size, {.rotationDegrees = 60}), decoded), DecodeOk);
  EXPECT_EQ(decoded, text);
}

}  // namespace
}  // namespace editor_decoder::test
