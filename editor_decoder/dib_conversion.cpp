/*
 * Unpacks 16- and 32-bit pixels into three bytes each, for callers that can read only 24-bit rows.
 * ConvertDibTo24 settles the layout, the colour masks, the presence of the rows and the pixel cap
 * before it allocates anything. Each pixel is then assembled into one integer, from which three
 * Channel objects, built once per image, extract the colours. Rows keep their stored order, so
 * nothing is flipped here.
 */
#include "editor_decoder/dib_conversion.h"

#include <array>
#include <bit>
#include <cstddef>

#include "editor_decoder/qr_decoder.h"
#include "image_files/little_endian.h"

namespace editor_decoder {
namespace {

constexpr std::size_t kMaskOffset = 40;  // red, green, blue masks follow the header fields

// One colour channel of a packed pixel: where its bits are and how to widen them to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t maximum = 0;

  // A zero mask leaves maximum at 0: countr_zero would give 32 for it, and shifting a 32-bit value
  // that far is undefined.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    maximum = mask >> shift;
  }

  // Scales the field so that its largest value becomes 255, rounding down: with mask 0x7C00 the
  // shift is 10 and the maximum 31, so a field of 16 gives 4080 / 31 = 131. The product is 64-bit
  // because a wide mask times 255 overflows 32 bits. A channel without a mask reads as 0.
  int Value(std::uint32_t pixel) const {
    if (maximum == 0) return 0;
    return static_cast<int>(std::uint64_t{(pixel & mask) >> shift} * 255 / maximum);
  }
};

struct ChannelMasks {
  std::array<std::uint32_t, 3> rgb{};
};

bool MasksOf(const DibHeader& header, std::span<const std::uint8_t> dib, ChannelMasks& masks) {
  if (header.compression == kDibRgb) {
    masks.rgb = header.bitCount == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                      : std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    return true;
  }
  if (dib.size() < kMaskOffset + 12) return false;
  for (std::size_t i = 0; i < 3; ++i) masks.rgb[i] = image_files::ReadLe32(dib, kMaskOffset + 4 * i);
  return true;
}

// Any depth other than 16 is read as four bytes, so IsConvertible must have accepted the header
// first.
std::uint32_t PackedPixel(const std::uint8_t* row, int x, int bitCount) {
  if (bitCount == 16) {
    const std::uint8_t* p = row + 2 * static_cast<std::ptrdiff_t>(x);
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
  }
  const std::uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(x);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsConvertible(const DibHeader& header) {
  const bool packedDepth = header.bitCount == 16 || header.bitCount == 32;
  return packedDepth && (header.compression == kDibRgb || header.compression == kDibBitFields);
}

}  // namespace

DecodeResult ConvertDibTo24(const DibHeader& header, std::span<const std::uint8_t> dib,
                            std::span<const std::uint8_t> pixels, Dib24& converted) {
  if (!IsConvertible(header)) return DecodeBadFormat;
  ChannelMasks masks;
  if (!MasksOf(header, dib, masks)) return DecodeBadContent;
  const std::int64_t sourceRow = DibRowSize(header.width, header.bitCount);
  // The loop below reads through raw pointers without bounds checks and relies on this test.
  if (!PixelRowsPresent(sourceRow, header.height, pixels.size())) return DecodeBadContent;
  if (std::int64_t{header.width} * header.height > kMaxImagePixels) return DecodeNoMemory;
  const std::int64_t targetRow = DibRowSize(header.width, 24);
  converted.byteCount = static_cast<std::size_t>(targetRow * header.height);
  converted.pixels = AllocateImage(converted.byteCount);
  if (!converted.pixels) return DecodeNoMemory;
  converted.header = header;
  converted.header.bitCount = 24;
  converted.header.compression = kDibRgb;
  const Channel red(masks.rgb[0]);
  const Channel green(masks.rgb[1]);
  const Channel blue(masks.rgb[2]);
  for (int y = 0; y < header.height; ++y) {
    const std::uint8_t* in = pixels.data() + sourceRow * y;
    std::uint8_t* out = converted.pixels.get() + targetRow * y;
    for (int x = 0; x < header.width; ++x) {
      const std::uint32_t pixel = PackedPixel(in, x, header.bitCount);
      out[3 * x] = static_cast<std::uint8_t>(blue.Value(pixel));
      out[3 * x + 1] = static_cast<std::uint8_t>(green.Value(pixel));
      out[3 * x + 2] = static_cast<std::uint8_t>(red.Value(pixel));
    }
  }
  return DecodeOk;
}

}  // namespace editor_decoder
