// DIBs of every layout the decoder reads, and the ones it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "editor_decoder/dib_conversion.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {
namespace {

void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

const RenderedImage& Picture() {
  static const RenderedImage image = [] {
    const EncodedSymbol s = EncodeForTest("DIB", symbol::kLevelM, 1);
    return RenderMatrix(s.modules, s.size, {.moduleSize = 3, .rotationDegrees = 10});
  }();
  return image;
}

DecodeResult Decode(const PackedDib& dib, std::string& text) { return DecodeDib(dib.header, dib.pixels, text); }

TEST(DibReading, EveryBitDepth) {
  struct Case {
    int bits;
    bool bitFields;
  } const cases[] = {{1, false}, {4, false}, {8, false}, {16, false}, {24, false}, {32, false}, {16, true}, {32, true}};
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(Decode(MakeDib(Picture(), c.bits, c.bitFields), text), DecodeOk)
        << c.bits << (c.bitFields ? " bit fields" : "");
    EXPECT_EQ(text, "DIB") << c.bits;
  }
}

TEST(DibReading, TopDownAndEmptyDibsAreNoSymbol) {
  std::string text;
  PackedDib dib = MakeDib(Picture(), 8);
  PutLe32(dib.header, 8, static_cast<std::uint32_t>(-Picture().height));
  EXPECT_EQ(Decode(dib, text), DecodeNoSymbol);
  PutLe32(dib.header, 8, 0);
  EXPECT_EQ(Decode(dib, text), DecodeNoSymbol);
}

TEST(DibReading, ShortDataIsBadContent) {
  std::string text;
  for (const int bits : {1, 4, 8, 16, 24, 32}) {
    PackedDib dib = MakeDib(Picture(), bits);
    dib.pixels.pop_back();
    EXPECT_EQ(Decode(dib, text), DecodeBadContent) << bits << " bits, one byte short";
  }
  PackedDib palette = MakeDib(Picture(), 8);
  palette.header.resize(40 + 4 * 100);  // 100 of the 256 colours the header asks for
  EXPECT_EQ(Decode(palette, text), DecodeBadContent);
  PackedDib masks = MakeDib(Picture(), 32, true);
  masks.header.resize(44);
  EXPECT_EQ(Decode(masks, text), DecodeBadContent);
  const std::vector<std::uint8_t> stub(39, 0);
  EXPECT_EQ(DecodeDib(stub, {}, text), DecodeBadContent);
}

TEST(DibReading, UnreadLayoutsAreBadFormat) {
  std::string text;
  PackedDib rle = MakeDib(Picture(), 8);
  PutLe32(rle.header, 16, 1);  // BI_RLE8
  EXPECT_EQ(Decode(rle, text), DecodeBadFormat);
  PackedDib twoBit = MakeDib(Picture(), 8);
  twoBit.header[14] = 2;
  EXPECT_EQ(Decode(twoBit, text), DecodeBadFormat);
  PackedDib core = MakeDib(Picture(), 24);
  PutLe32(core.header, 0, 12);  // an OS/2 core header
  EXPECT_EQ(Decode(core, text), DecodeBadFormat);
}

TEST(DibReading, ColourTableFollowsTheHeaderAndItsUsedCount) {
  std::string text;
  // A version 5 header: the colour table comes after its 124 bytes.
  PackedDib v5 = MakeDib(Picture(), 8);
  v5.header.insert(v5.header.begin() + 40, 84, 0);
  PutLe32(v5.header, 0, 124);
  EXPECT_EQ(Decode(v5, text), DecodeOk);
  // Two used colours in an 8-bit DIB: only those two need to be stored.
  const RenderedImage& p = Picture();
  RenderedImage twoTone = p;
  for (std::uint8_t& g : twoTone.grey) g = g < 128 ? 0 : 1;
  PackedDib sparse = MakeDib(twoTone, 8);
  sparse.header.resize(40 + 8);
  PutLe32(sparse.header, 32, 2);
  for (int c = 0; c < 3; ++c) sparse.header[44 + static_cast<std::size_t>(c)] = 255;  // entry 1 white
  EXPECT_EQ(Decode(sparse, text), DecodeOk);
  EXPECT_EQ(text, "DIB");
}

TEST(DibReading, HugeClaimsAreRefusedBeforeAllocating) {
  std::string text;
  PackedDib dib = MakeDib(Picture(), 24);
  PutLe32(dib.header, 4, std::numeric_limits<std::int32_t>::max());
  PutLe32(dib.header, 8, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Decode(dib, text), DecodeBadContent) << "the row size times the height overflows";
  // 300 M pixels whose bytes are all there: too large to decode.
  PackedDib large = MakeDib(Picture(), 1);
  PutLe32(large.header, 4, 20000);
  PutLe32(large.header, 8, 15000);
  large.pixels.assign(std::size_t{2500} * 15000, 0xFF);
  EXPECT_EQ(Decode(large, text), DecodeNoMemory);
}

}  // namespace
}  // namespace editor_decoder::test

namespace editor_decoder::test {
namespace {

// One row of four packed pixels through the conversion to 24 bits, byte for byte: each layout
// puts its channels elsewhere, and a black-and-white symbol alone would not show a wrong mask.
TEST(DibConversion, EachPackedLayoutGivesExactlyItsColours) {
  struct Case {
    const char* layout;
    int bits;
    std::vector<std::uint32_t> masks;  // empty: BI_RGB
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> bgr;
  };
  // clang-format off
  const Case cases[] = {
      {"16-bit 5-5-5", 16, {}, {0x7C00, 0x03E0, 0x001F, 0x4210},
       {0, 0, 255, 0, 255, 0, 255, 0, 0, 131, 131, 131}},
      {"16-bit 5-6-5", 16, {0xF800, 0x07E0, 0x001F}, {0xF800, 0x07E0, 0x001F, 0x8410},
       {0, 0, 255, 0, 255, 0, 255, 0, 0, 131, 129, 131}},
      {"32-bit BGRX", 32, {}, {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00806040},
       {0, 0, 255, 0, 255, 0, 255, 0, 0, 0x40, 0x60, 0x80}},
      {"32-bit RGBX masks", 32, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00406080},
       {0, 0, 255, 0, 255, 0, 255, 0, 0, 0x40, 0x60, 0x80}},
      {"32-bit 10-10-10 masks", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, {0x3FF00000, 0x000FFC00, 0x000003FF, 0x20080200},
       {0, 0, 255, 0, 255, 0, 255, 0, 0, 127, 127, 127}},
  };
  // clang-format on
  for (const Case& c : cases) {
    DibHeader header{.headerSize = 40,
                     .width = 4,
                     .height = 1,
                     .bitCount = c.bits,
                     .compression = c.masks.empty() ? kDibRgb : kDibBitFields,
                     .coloursUsed = 0};
    std::vector<std::uint8_t> dib(40 + 4 * c.masks.size());
    for (std::size_t i = 0; i < c.masks.size(); ++i) PutLe32(dib, 40 + 4 * i, c.masks[i]);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(c.bits / 8) * 4);
    for (std::size_t x = 0; x < 4; ++x) {
      for (int b = 0; b < c.bits / 8; ++b) {
        row[x * static_cast<std::size_t>(c.bits / 8) + static_cast<std::size_t>(b)] =
            static_cast<std::uint8_t>(c.pixels[x] >> (8 * b));
      }
    }
    Dib24 converted;
    ASSERT_EQ(ConvertDibTo24(header, dib, row, converted), DecodeOk) << c.layout;
    const std::vector<std::uint8_t> bgr(converted.pixels.get(), converted.pixels.get() + 12);
    EXPECT_EQ(bgr, c.bgr) << c.layout;
  }
}

}  // namespace
}  // namespace editor_decoder::test

namespace editor_decoder::test {
namespace {

// Four pixels of each directly read depth, grey value for grey value: the palette of the
// indexed depths is a grey ramp (entry i is grey i·255/(2^bits − 1)), so each grey names the
// index that was unpacked.
TEST(DibReading, EachDirectDepthGivesExactlyItsGreys) {
  struct Case {
    int bits;
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> greys;
  };
  // clang-format off
  const Case cases[] = {
      {1, {0b1011'0000, 0, 0, 0}, {255, 0, 255, 255}},
      {4, {0x3A, 0xF0, 0, 0}, {51, 170, 255, 0}},
      {8, {0, 255, 7, 128}, {0, 255, 7, 128}},
      {24, {0, 0, 255, 0, 255, 0, 255, 0, 0, 30, 20, 10}, {76, 149, 28, 18}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const DibHeader header{
        .headerSize = 40, .width = 4, .height = 1, .bitCount = c.bits, .compression = kDibRgb, .coloursUsed = 0};
    std::vector<std::uint8_t> dib(40);
    if (c.bits <= 8) {
      const int entries = 1 << c.bits;
      for (int i = 0; i < entries; ++i) {
        const auto grey = static_cast<std::uint8_t>(i * 255 / (entries - 1));
        dib.insert(dib.end(), {grey, grey, grey, 0});
      }
    }
    GreyImage grey;
    ASSERT_EQ(ReadDibGrey(header, dib, c.row, grey), DecodeOk) << c.bits;
    EXPECT_EQ(std::vector<std::uint8_t>(grey.pixels.get(), grey.pixels.get() + 4), c.greys) << c.bits;
  }
}

}  // namespace
}  // namespace editor_decoder::test
