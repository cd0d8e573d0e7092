#include "editor_decoder/dib_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "editor_decoder/qr_decoder.h"

namespace editor_decoder {
namespace {

constexpr std::size_t kPaletteEntrySize = 4;  // blue, green, red, reserved

using GreyPalette = std::array<std::uint8_t, 256>;

// The colour table follows the header, whatever the header's size. Only the entries the header
// says are used must be present (all 2^bits when it says 0); missing ones stay black, which no
// valid pixel refers to.
bool ReadPalette(const DibHeader& header, std::span<const std::uint8_t> dib, GreyPalette& palette) {
  const std::size_t entries = std::size_t{1} << header.bitCount;
  std::size_t required = entries;
  if (header.coloursUsed > 0 && header.coloursUsed < entries) required = header.coloursUsed;
  const std::size_t tableBytes = dib.size() - std::min<std::size_t>(dib.size(), header.headerSize);
  const std::size_t present = std::min(entries, tableBytes / kPaletteEntrySize);
  if (present < required) return false;
  palette.fill(0);
  for (std::size_t i = 0; i < present; ++i) {
    const std::size_t at = header.headerSize + i * kPaletteEntrySize;
    palette[i] = GreyOf(dib[at + 2], dib[at + 1], dib[at]);
  }
  return true;
}

// Greys of the `width` pixels of a stored row: the depth is chosen once per row, not per pixel.
void RowGrey(int bitCount, const std::uint8_t* row, int width, const GreyPalette& palette, std::uint8_t* out) {
  switch (bitCount) {
    case 1:
      for (int x = 0; x < width; ++x) out[x] = palette[(row[x / 8] >> (7 - x % 8)) & 1];
      return;
    case 4:
      for (int x = 0; x < width; ++x) out[x] = palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
      return;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = palette[row[x]];
      return;
    default:
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* bgr = row + 3 * static_cast<std::ptrdiff_t>(x);
        out[x] = GreyOf(bgr[2], bgr[1], bgr[0]);
      }
      return;
  }
}

}  // namespace

bool IsDirectDib(const DibHeader& header) {
  const int bits = header.bitCount;
  return header.compression == kDibRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
}

DecodeResult ReadDibGrey(const DibHeader& header, std::span<const std::uint8_t> dib,
                         std::span<const std::uint8_t> pixels, GreyImage& grey) {
  const std::int64_t rowSize = DibRowSize(header.width, header.bitCount);
  if (!PixelRowsPresent(rowSize, header.height, pixels.size())) return DecodeBadContent;
  GreyPalette palette{};
  if (header.bitCount <= 8 && !ReadPalette(header, dib, palette)) return DecodeBadContent;
  if (std::int64_t{header.width} * header.height > kMaxImagePixels) return DecodeNoMemory;
  const auto width = static_cast<std::size_t>(header.width);
  grey.pixels = AllocateImage(width * static_cast<std::size_t>(header.height));
  if (!grey.pixels) return DecodeNoMemory;
  grey.width = header.width;
  grey.height = header.height;
  // Kept in locals while the rows are written: the grey bytes could otherwise be stores into them.
  std::uint8_t darkest = 255;
  std::uint8_t lightest = 0;
  for (int y = 0; y < header.height; ++y) {
    const std::uint8_t* row = pixels.data() + rowSize * (header.height - 1 - y);
    std::uint8_t* out = grey.pixels.get() + width * static_cast<std::size_t>(y);
    RowGrey(header.bitCount, row, header.width, palette, out);
    for (std::size_t x = 0; x < width; ++x) {
      darkest = std::min(darkest, out[x]);
      lightest = std::max(lightest, out[x]);
    }
  }
  grey.darkest = darkest;
  grey.lightest = lightest;
  if (header.bitCount == 1) {
    // A two-colour image's range is that of its palette, whichever colours the pixels use.
    grey.darkest = std::min(palette[0], palette[1]);
    grey.lightest = std::max(palette[0], palette[1]);
  }
  return DecodeOk;
}

}  // namespace editor_decoder
