/*
 * Turns a camera frame into the doubled, grey working image that the locators search, and picks
 * its threshold. Conversion writes a compact width x height grey image at the start of the image
 * plane; the preparation step then works on those bytes in place, first through lookup tables,
 * then by an optional sharpening, and last by spreading them over the whole plane. Conversion must
 * come first, because the preparation reads its input from the plane. The order of the pixel loops
 * matters, since source and result share memory.
 */
#include "reader_engine/frame_preprocess.h"

#include <cmath>
#include <cstddef>

#include "reader_engine/otsu_threshold.h"

namespace reader_engine {
namespace {

constexpr std::uint8_t Clamp(int value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

std::size_t Index(int x, int y, int stride) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x);
}

std::uint8_t GreyOfPixel(const std::uint8_t* p, int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 8: return p[0];
    case 16: {
      const int word = p[0] | (p[1] << 8);
      const int red = (word >> 11) & 0x1F;
      const int green = (word >> 5) & 0x3F;
      const int blue = word & 0x1F;
      // Green has six bits against five for red and blue, so equal factors already give it about
      // double weight. White yields 62 + 126 + 62 = 250, which fits a byte.
      return static_cast<std::uint8_t>(2 * red + 2 * green + 2 * blue);
    }
    case 24: return static_cast<std::uint8_t>((p[0] + 2 * p[1] + p[2]) >> 2);
    default:  // 32: the first byte is padding
      return static_cast<std::uint8_t>((p[1] + 2 * p[2] + p[3]) >> 2);
  }
}

void MapThroughTable(std::span<std::uint8_t> grey, std::span<const std::uint8_t, 256> table) {
  for (std::uint8_t& value : grey) value = table[value];
}

}  // namespace

bool ConvertFrameToGrey(std::span<const std::uint8_t> frame, int width, int height, int bitsPerPixel,
                        std::span<std::uint8_t> grey) {
  if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::size_t bytesPerPixel = static_cast<std::size_t>(bitsPerPixel / 8);
  // Both sizes are checked before the first write, so a refused frame leaves the grey buffer
  // untouched.
  if (frame.size() < pixels * bytesPerPixel || grey.size() < pixels) return false;
  const std::uint8_t* source = frame.data();
  for (std::size_t i = 0; i < pixels; ++i, source += bytesPerPixel) grey[i] = GreyOfPixel(source, bitsPerPixel);
  return true;
}

void ApplyToneCurve(EngineHeader& header, std::span<std::uint8_t> grey, std::span<std::uint8_t, 256> table) {
  if (header.gamma != kNeutralGamma) {
    const double exponent = 1.0 / header.gamma;
    // Scales the curve so that 255 stays at the top. With gamma 0.8 the exponent is 1.25 and 128
    // maps to 107; a gamma above 1 brightens the midtones instead.
    const double scale = 1.0 / (std::pow(255.0, exponent) * (1.0 / 255.0));
    for (int i = 0; i < 256; ++i) {
      const double mapped = std::trunc(scale * std::pow(static_cast<double>(i), exponent));
      table[static_cast<std::size_t>(i)] =
          mapped >= 255.0 ? 255 : (mapped <= 0.0 ? 0 : static_cast<std::uint8_t>(mapped));
    }
    MapThroughTable(grey, table);
  }
  if (header.gamma < kMinGamma || header.gamma > kMaxGamma) header.gamma = kNeutralGamma;
}

void StretchContrast(std::span<std::uint8_t> grey, std::span<std::uint8_t, 256> table) {
  // 100 becomes 93 and 200 becomes 218; inputs up to 26 end at 0 and those from 230 at 255.
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = Clamp(i + ((i - 128) >> 2));
  MapThroughTable(grey, table);
}

void SharpenInPlace(std::span<std::uint8_t> grey, int width, int height) {
  constexpr int kReach = 3;
  for (int y = kReach; y < height - kReach; ++y) {
    for (int x = kReach; x < width - kReach; ++x) {
      const int centre = grey[Index(x, y, width)];
      const int around = grey[Index(x, y - kReach, width)] + grey[Index(x, y + kReach, width)] +
                         grey[Index(x - kReach, y, width)] + grey[Index(x + kReach, y, width)];
      // A flat area keeps its value, while a centre of 100 among four 120s drops to 60. The target
      // was last needed by an earlier step, so every read still sees unsharpened grey. The last
      // six rows and columns are never written.
      grey[Index(x - kReach, y - kReach, width)] = Clamp((6 * centre - around) >> 1);
    }
  }
}

void UpscaleInPlace(std::span<std::uint8_t> plane, int width, int height) {
  const int w = 2 * width;
  const int h = 2 * height;
  // Back to front, so that no source pixel is overwritten before it has been copied.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = width - 1; x >= 0; --x) plane[Index(2 * x, 2 * y, w)] = plane[Index(x, y, width)];
  }
  auto at = [&plane, w](int x, int y) -> std::uint8_t& { return plane[Index(x, y, w)]; };
  auto fillOddColumns = [&at, w](int row) {
    for (int c = 1; c <= w - 3; c += 2) at(c, row) = static_cast<std::uint8_t>((at(c - 1, row) + at(c + 1, row)) >> 1);
    at(w - 1, row) = at(w - 2, row);
  };
  for (int r = 0; r < h; ++r) {
    if (r % 2 == 0) {
      fillOddColumns(r);
    } else if (r == h - 1) {
      for (int c = 0; c < w; ++c) at(c, r) = at(c, r - 1);
    } else {
      // Only even columns are filled here, because the row below has no odd columns yet.
      for (int c = 0; c < w; c += 2) at(c, r) = static_cast<std::uint8_t>((at(c, r - 1) + at(c, r + 1)) >> 1);
    }
  }
  // The last row is left out, having been copied whole.
  for (int r = 1; r < h - 1; r += 2) fillOddColumns(r);
}

void PrepareWorkingImage(const EngineWorkArea& area, int width, int height, bool sharpen) {
  EngineHeader& header = *area.header;
  PreprocessScratch& scratch = BeginPreprocessScratch(area);
  const std::span<std::uint8_t> grey =
      area.imagePlane.first(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ApplyToneCurve(header, grey, scratch.toneTable);
  StretchContrast(grey, scratch.toneTable);
  if (sharpen) SharpenInPlace(grey, width, height);
  UpscaleInPlace(area.imagePlane, width, height);
  // Runs last so that the threshold fits the final pixels; the histogram stays in the scratch,
  // where the further attempts mirror it.
  ChooseThreshold(header, area.imagePlane, scratch.histogram);
}

}  // namespace reader_engine
