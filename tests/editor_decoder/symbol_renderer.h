#pragma once
// Pictures of encoded symbols as a camera or scanner might deliver them: any module size,
// rotation, mild perspective, blur and noise; and packed DIBs of any bit depth made from them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "editor_decoder/decode_result.h"
#include "symbol/module_matrix.h"

namespace editor_decoder::test {

struct RenderOptions {
  float moduleSize = 4;  // pixels per module
  float rotationDegrees = 0;
  float perspectiveX = 0;  // keystone: relative change of scale across the symbol, left to right
  float perspectiveY = 0;  // and top to bottom
  int blurRadius = 0;      // box blur, applied twice
  float noise = 0;         // standard deviation of added grey noise
  int quietZone = 4;       // modules
  std::uint8_t dark = 0;
  std::uint8_t light = 255;
  unsigned seed = 1;
};

struct RenderedImage {
  std::vector<std::uint8_t> grey;  // row 0 at the top
  int width = 0;
  int height = 0;
};

// Draws the size x size symbol of `modules` (1 dark) with 3 x 3 supersampling.
RenderedImage RenderMatrix(const symbol::ModuleMatrix& modules, int size, const RenderOptions& options);

struct EncodedSymbol {
  symbol::ModuleMatrix modules;
  int version = 0;
  int size = 0;
};

// Our encoder's symbol for `text` (Shift_JIS) at `level` and `version` (0: smallest); version 0
// in the result when it does not fit.
EncodedSymbol EncodeForTest(std::string_view text, symbol::EcLevel level, int version);

// A version 1 symbol at `level` holding exactly `bits` (value, width pairs, most significant
// first), padded as an encoder pads, with `mask`: for streams our encoder never writes.
struct BitField {
  unsigned value;
  int width;
};
EncodedSymbol BuildVersion1Symbol(std::initializer_list<BitField> bits, int level, int mask);

// DecodeGreyImage on the image, started from the middle of its grey range as the file sources do.
DecodeResult DecodeRendered(const RenderedImage& image, std::string& text);

// A packed DIB (header, colour table or masks, then bottom-up pixel rows) holding `image` at
// 1, 4, 8, 16, 24 or 32 bits; `bitFields` gives 16 (5-6-5) and 32 bits as BI_BITFIELDS.
struct PackedDib {
  std::vector<std::uint8_t> header;  // BITMAPINFOHEADER and what follows it before the pixels
  std::vector<std::uint8_t> pixels;
};
PackedDib MakeDib(const RenderedImage& image, int bitCount, bool bitFields = false);

}  // namespace editor_decoder::test
