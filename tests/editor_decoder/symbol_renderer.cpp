/*
 * Draws module matrices as grey images and repacks those images as DIBs. RenderMatrix builds a
 * projective map from symbol to image coordinates, sizes the image from the mapped corners, then
 * walks the pixels backwards through the inverse map; blur and noise follow in that order.
 * BuildVersion1Symbol assembles a symbol from raw bit fields, bypassing the encoder that
 * EncodeForTest uses. Either symbol can go through RenderMatrix, whose result DecodeRendered and
 * MakeDib take.
 */
#include "tests/editor_decoder/symbol_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "editor_decoder/qr_decoder.h"
#include "symbol/function_patterns.h"
#include "symbol/matrix_builder.h"
#include "symbol/reed_solomon.h"
#include "symbol/symbol_encoder.h"
#include "symbol/version_table.h"

namespace editor_decoder::test {
namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// Adjugate divided by the determinant, so `m` must be invertible. Taking the indices cyclically
// builds the cofactor signs in: for r[0][1] they give m[2][1] * m[0][2] - m[2][2] * m[0][1], which
// is already the negated minor.
Matrix3 Inverse(const Matrix3& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  }
  return r;
}

struct Projective {
  Matrix3 forward{};
  double offsetX = 0;
  double offsetY = 0;

  // Symbol coordinates centred on the symbol (modules) to image coordinates without offset.
  void Map(double u, double v, double& x, double& y) const {
    const double w = forward[2][0] * u + forward[2][1] * v + forward[2][2];
    // No translation is added because RenderMatrix leaves the third column of the first two rows
    // zero.
    x = (forward[0][0] * u + forward[0][1] * v) / w;
    y = (forward[1][0] * u + forward[1][1] * v) / w;
  }
};

// Each pass blurs along x, then along y. Near the border only the samples inside the image are
// averaged, so the edges do not darken.
void BoxBlur(std::vector<std::uint8_t>& grey, int width, int height, int radius) {
  std::vector<std::uint8_t> copy(grey.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (int axis = 0; axis < 2; ++axis) {
      // Sums must read the values from before this axis, not pixels already averaged in the same
      // sweep.
      copy = grey;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          int sum = 0, count = 0;
          for (int k = -radius; k <= radius; ++k) {
            const int sx = axis == 0 ? x + k : x;
            const int sy = axis == 0 ? y : y + k;
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
            sum += copy[static_cast<std::size_t>(sy * width + sx)];
            ++count;
          }
          grey[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(sum / count);
        }
      }
    }
  }
}

void PutLe(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

RenderedImage RenderMatrix(const symbol::ModuleMatrix& modules, int size, const RenderOptions& o) {
  // Half the side including the quiet zone, in modules: a size of 21 with 4 quiet modules gives
  // 14.5.
  const double half = size / 2.0 + o.quietZone;
  const double angle = o.rotationDegrees * std::numbers::pi / 180.0;
  Projective p;
  // The bottom row makes the divisor run from 1 - perspectiveX / 2 at the left edge to 1 +
  // perspectiveX / 2 at the right, and likewise downwards. The two magnitudes must add up to less
  // than 2, or the divisor reaches zero at a corner.
  p.forward = {{{o.moduleSize * std::cos(angle), -o.moduleSize * std::sin(angle), 0},
                {o.moduleSize * std::sin(angle), o.moduleSize * std::cos(angle), 0},
                {o.perspectiveX / (2 * half), o.perspectiveY / (2 * half), 1}}};
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const double u : {-half, half}) {
    for (const double v : {-half, half}) {
      double x, y;
      p.Map(u, v, x, y);
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  RenderedImage image;
  // Two extra pixels here and the offset of one below leave a light margin around the mapped
  // corners.
  image.width = static_cast<int>(std::ceil(maxX - minX)) + 2;
  image.height = static_cast<int>(std::ceil(maxY - minY)) + 2;
  p.offsetX = minX - 1;
  p.offsetY = minY - 1;
  image.grey.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), o.light);
  const Matrix3 inverse = Inverse(p.forward);
  constexpr int kSamples = 3;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int darkSamples = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double ix = x + (sx + 0.5) / kSamples + p.offsetX;
          const double iy = y + (sy + 0.5) / kSamples + p.offsetY;
          const double a = inverse[0][0] * ix + inverse[0][1] * iy + inverse[0][2];
          const double b = inverse[1][0] * ix + inverse[1][1] * iy + inverse[1][2];
          const double c = inverse[2][0] * ix + inverse[2][1] * iy + inverse[2][2];
          // Moves the origin from the symbol's centre to its corner. The floor below matters: a
          // cast alone would turn -0.3 into module 0 instead of -1 and widen the symbol's first
          // row and column.
          const double mu = a / c + size / 2.0;
          const double mv = b / c + size / 2.0;
          const int mx = static_cast<int>(std::floor(mu));
          const int my = static_cast<int>(std::floor(mv));
          if (mx >= 0 && my >= 0 && mx < size && my < size && modules.at(mx, my)) ++darkSamples;
        }
      }
      const int total = kSamples * kSamples;
      // Mixes the two greys by the share of dark samples: 4 dark of 9 with 0 and 255 gives 255 * 5
      // / 9 = 141.
      image.grey[static_cast<std::size_t>(y * image.width + x)] =
          static_cast<std::uint8_t>((o.dark * darkSamples + o.light * (total - darkSamples)) / total);
    }
  }
  if (o.blurRadius > 0) BoxBlur(image.grey, image.width, image.height, o.blurRadius);
  if (o.noise > 0) {
    // The fixed seed makes a picture repeatable with one standard library; the normal
    // distribution's algorithm is left to the library, so pixels may differ between libraries. The
    // sum is clamped because converting an out-of-range float to a byte is undefined.
    std::mt19937 random(o.seed);
    std::normal_distribution<float> noise(0.0f, o.noise);
    for (std::uint8_t& g : image.grey) g = static_cast<std::uint8_t>(std::clamp(g + noise(random), 0.0f, 255.0f));
  }
  return image;
}

EncodedSymbol EncodeForTest(std::string_view text, symbol::EcLevel level, int version) {
  symbol::CSymbolEncoder encoder;
  EncodedSymbol symbol;
  symbol.version = encoder.Encode(level, version, version == 0, text);
  symbol.size = encoder.size();
  symbol.modules = encoder.modules();
  return symbol;
}

// The fields together must fit the data codewords, 128 bits at level M; nothing here checks it.
EncodedSymbol BuildVersion1Symbol(std::initializer_list<BitField> bits, int level, int mask) {
  const int dataCount = symbol::DataCodewords(1, level);
  const int total = symbol::TotalCodewords(1);
  std::vector<std::uint8_t> sequence(static_cast<std::size_t>(total) + 1, 0);
  int position = 0;
  for (const BitField& field : bits) {
    // Bits go in from the most significant down. With {4, 4}, {3, 8}, {'A', 8} the first two bytes
    // become 0x40 and 0x34: the count straddles them, and the low half of the second is the top of
    // 'A'.
    for (int b = field.width - 1; b >= 0; --b, ++position) {
      if ((field.value >> b) & 1)
        sequence[static_cast<std::size_t>(position / 8)] |= static_cast<std::uint8_t>(0x80 >> (position % 8));
    }
  }
  constexpr std::array<std::uint8_t, 2> kPads{0xEC, 0x11};
  // Padding starts at the next whole byte, and the unused bits before it stay zero. 40 bits put
  // the first pad, 0xEC, at index 5; 41 bits put it at index 6.
  for (int i = (position + 7) / 8, k = 0; i < dataCount; ++i, ++k)
    sequence[static_cast<std::size_t>(i)] = kPads[static_cast<std::size_t>(k % 2)];
  // Error correction runs on a copy because its result is read back from the front of `work`,
  // where the data was; `sequence` keeps the data and receives the result behind it.
  std::vector<std::uint8_t> work(sequence.begin(), sequence.begin() + dataCount);
  work.resize(static_cast<std::size_t>(total) + 1, 0);
  symbol::ComputeEcBlock(work, dataCount, total - dataCount);
  std::copy(work.begin(), work.begin() + (total - dataCount), sequence.begin() + dataCount);
  sequence.resize(static_cast<std::size_t>(total));

  EncodedSymbol symbol;
  symbol.version = 1;
  symbol.size = symbol::SymbolSize(1);
  // The function patterns go first, so that the codewords are placed around them. ApplyMask and
  // WriteFormatInformation must get the same mask, since a reader undoes the one the format
  // information names.
  symbol::LayFunctionPatterns(symbol.modules, 1);
  symbol::PlaceCodewords(symbol.modules, symbol.size, sequence);
  symbol::ApplyMask(symbol.modules, symbol.size, mask);
  symbol::WriteFormatInformation(symbol.modules, symbol.size, level, mask);
  symbol::FinishModules(symbol.modules, symbol.size);
  return symbol;
}

// The image must not be empty, as both extremes are dereferenced. Greys from 0 to 255 give a
// starting threshold of 127.
DecodeResult DecodeRendered(const RenderedImage& image, std::string& text) {
  const auto [darkest, lightest] = std::minmax_element(image.grey.begin(), image.grey.end());
  return DecodeGreyImage(image.grey, image.width, image.height, (*darkest + *lightest) / 2, false, text);
}

// `bitFields` goes with 16 or 32 bits only: the three masks take the space where a palette would
// stand.
PackedDib MakeDib(const RenderedImage& image, int bitCount, bool bitFields) {
  const int paletteEntries = bitCount <= 8 ? 1 << bitCount : 0;
  const int extra = bitFields ? 12 : 4 * paletteEntries;
  PackedDib dib;
  dib.header.assign(static_cast<std::size_t>(40 + extra), 0);
  PutLe(dib.header, 0, 40, 4);
  PutLe(dib.header, 4, static_cast<std::uint32_t>(image.width), 4);
  PutLe(dib.header, 8, static_cast<std::uint32_t>(image.height), 4);
  PutLe(dib.header, 12, 1, 2);
  PutLe(dib.header, 14, static_cast<std::uint32_t>(bitCount), 2);
  PutLe(dib.header, 16, bitFields ? 3 : 0, 4);
  for (int i = 0; i < paletteEntries; ++i) {
    // Grey ramps; the 1-bit palette is black and white.
    const auto g = static_cast<std::uint8_t>(i * 255 / (paletteEntries - 1));
    for (int c = 0; c < 3; ++c) dib.header[static_cast<std::size_t>(40 + 4 * i + c)] = g;
  }
  if (bitFields) {
    if (bitCount == 16) {
      PutLe(dib.header, 40, 0xF800, 4), PutLe(dib.header, 44, 0x07E0, 4), PutLe(dib.header, 48, 0x001F, 4);
    } else {
      PutLe(dib.header, 40, 0x00FF0000, 4), PutLe(dib.header, 44, 0x0000FF00, 4), PutLe(dib.header, 48, 0x000000FF, 4);
    }
  }
  // Rows are padded to 4 bytes: 33 pixels at 1 bit take 8 bytes, 5 pixels at 24 bits take 16.
  const std::size_t stride = static_cast<std::size_t>((bitCount * image.width + 31) / 32 * 4);
  dib.pixels.assign(stride * static_cast<std::size_t>(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    // A positive height in the header means the bottom row is stored first, so image row 0 goes
    // last.
    std::uint8_t* row = dib.pixels.data() + stride * static_cast<std::size_t>(image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t g = image.grey[static_cast<std::size_t>(y * image.width + x)];
      switch (bitCount) {
        case 1:
          if (g >= 128) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
          break;
        // The 16 palette greys are 17 apart: grey 200 gets index 11, which shows as 187. The left
        // pixel of a pair takes the high four bits.
        case 4: row[x / 2] |= static_cast<std::uint8_t>((g / 17) << (x % 2 == 0 ? 4 : 0)); break;
        case 8: row[x] = g; break;
        case 16: {
          // White becomes 0xFFFF as 5-6-5 and 0x7FFF as 5-5-5, stored low byte first.
          const unsigned v =
              bitFields ? ((g >> 3) << 11) | ((g >> 2) << 5) | (g >> 3) : ((g >> 3) << 10) | ((g >> 3) << 5) | (g >> 3);
          row[2 * x] = static_cast<std::uint8_t>(v), row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        case 24: row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = g; break;
        default: row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = g; break;
      }
    }
  }
  return dib;
}

}  // namespace editor_decoder::test
