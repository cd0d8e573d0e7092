/*
 * Draws a symbol as a camera would see it. The symbol, or any darkness function, is placed by one
 * projective matrix from symbol points to frame pixels; rendering runs that matrix backwards to
 * ask what lies under each pixel, then blurs, dims and adds noise. Three-channel frames are grey
 * views with each byte tripled. The point lookup uses the same matrix forwards, so its positions
 * agree with the rendered symbol. The random generator is seeded afresh from the params in each
 * rendering, so no noise state carries over.
 */
#include "frame_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "symbol/symbol_encoder.h"

namespace test_frames {
namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
  return m;
}

// Adjugate over determinant, so the matrix must not be singular. For SymbolToFrame's matrices the
// determinant is modulePixels squared, since the shifts and the perspective step each contribute
// 1; a module size of zero therefore has no inverse.
Matrix3 Invert(const Matrix3& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix3 r{};
  r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  return r;
}

// Module coordinates (origin at the symbol's top-left corner) to frame pixels.
Matrix3 SymbolToFrame(double centreU, double centreV, const FrameParams& p) {
  const double angle = p.rotationDegrees * std::numbers::pi / 180.0;
  const double c = std::cos(angle) * p.modulePixels;
  const double s = std::sin(angle) * p.modulePixels;
  const Matrix3 centreSymbol{{{1, 0, -centreU}, {0, 1, -centreV}, {0, 0, 1}}};
  const Matrix3 rotateScale{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
  // Applied after scaling, so the terms count frame pixels: with perspectiveX 0.001 a point 50
  // pixels right of the centre gets w = 1.05 and lands 50 / 1.05 = 47.6 pixels out. The centre
  // itself keeps w = 1.
  const Matrix3 perspective{{{1, 0, 0}, {0, 1, 0}, {p.perspectiveX, p.perspectiveY, 1}}};
  const Matrix3 place{{{1, 0, p.centreX}, {0, 1, p.centreY}, {0, 0, 1}}};
  // Works from right to left. Shifting to the final place before the perspective step would tie
  // the distortion to the frame's corner instead of the symbol's centre.
  return Multiply(place, Multiply(perspective, Multiply(rotateScale, centreSymbol)));
}

// The bell is cut at three sigma, rounded up: sigma 0.5 gives radius 2 and five weights. Dividing
// by their total keeps flat areas at their grey. Sigma must be above zero, which Blur checks
// first.
std::vector<double> GaussianKernel(double sigma) {
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
  double total = 0;
  for (int i = -radius; i <= radius; ++i) {
    kernel[static_cast<std::size_t>(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    total += kernel[static_cast<std::size_t>(i + radius)];
  }
  for (double& k : kernel) k /= total;
  return kernel;
}

// A row pass followed by a column pass equals the two-dimensional Gaussian at far less work. The
// row pass needs its own buffer, because pixels further along still read the unblurred values.
// Reads past an edge repeat the edge pixel, so borders do not darken.
void Blur(std::vector<double>& image, int width, int height, double sigma) {
  if (sigma <= 0) return;
  const std::vector<double> kernel = GaussianKernel(sigma);
  const int radius = static_cast<int>(kernel.size() / 2);
  std::vector<double> pass(image.size());
  auto sample = [width, height](const std::vector<double>& img, int x, int y) {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return img[static_cast<std::size_t>(y * width + x)];
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double v = 0;
      for (int k = -radius; k <= radius; ++k)
        v += kernel[static_cast<std::size_t>(k + radius)] * sample(image, x + k, y);
      pass[static_cast<std::size_t>(y * width + x)] = v;
    }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double v = 0;
      for (int k = -radius; k <= radius; ++k)
        v += kernel[static_cast<std::size_t>(k + radius)] * sample(pass, x, y + k);
      image[static_cast<std::size_t>(y * width + x)] = v;
    }
}

// The drawing keeps a reference to the symbol and must not outlive it.
SymbolDrawing DrawingOf(const EncodedSymbol& symbol) {
  return {[&symbol](double u, double v) {
            // A plain cast would turn u = -0.3 into 0 and smear the first module past the symbol's
            // edge; floor gives -1, which reads as light.
            const int mx = static_cast<int>(std::floor(u));
            const int my = static_cast<int>(std::floor(v));
            return mx >= 0 && my >= 0 && mx < symbol.size && my < symbol.size && symbol.modules.at(mx, my) != 0;
          },
          symbol.size / 2.0, symbol.size / 2.0};
}

}  // namespace

std::string VersionFrameText(int version) { return "GLYPH V" + std::to_string(version) + " 0123456789"; }

FrameParams FittedFrameParams(const EncodedSymbol& symbol, double angle, double scaleShare, double blur, double noise) {
  FrameParams params;
  params.rotationDegrees = angle;
  params.modulePixels = FittingModulePixels(symbol.size, angle) * scaleShare;
  params.blurSigma = blur;
  params.noise = noise;
  // The sum is truncated, so version 2 at 15 degrees gives seed 2015, and 15.5 degrees gives the
  // same.
  params.seed = static_cast<unsigned>(symbol.version * 1000 + angle);
  return params;
}

std::optional<EncodedSymbol> EncodeSymbol(std::string_view text, int version, symbol::EcLevel level) {
  symbol::CSymbolEncoder encoder;
  if (encoder.Encode(level, version, false, text) != version) return std::nullopt;
  EncodedSymbol encoded;
  encoded.modules = encoder.modules();
  encoded.size = encoder.size();
  encoded.version = encoder.version();
  return encoded;
}

double FittingModulePixels(int symbolSize, double rotationDegrees) {
  const double angle = rotationDegrees * std::numbers::pi / 180.0;
  // Side of the upright box around the turned square. With 25 modules it is 29 at 0 degrees,
  // giving 116 / 29 = 4.0 pixels a module, and about 41 at 45 degrees, giving 2.8. Small symbols
  // are capped at 4.
  const double extent = (symbolSize + 4) * (std::abs(std::cos(angle)) + std::abs(std::sin(angle)));
  return std::min(4.0, (kFrameHeight - 4) / extent);
}

FramePoint SymbolPointInFrame(int symbolSize, const FrameParams& params, double u, double v) {
  const Matrix3 m = SymbolToFrame(symbolSize / 2.0, symbolSize / 2.0, params);
  // The perspective terms make w differ from 1 away from the centre, so both coordinates must be
  // divided by it.
  const double w = m[2][0] * u + m[2][1] * v + m[2][2];
  return {(m[0][0] * u + m[0][1] * v + m[0][2]) / w, (m[1][0] * u + m[1][1] * v + m[1][2]) / w};
}

std::vector<std::uint8_t> RenderFrame(const EncodedSymbol& symbol, const FrameParams& params) {
  return RenderFrame(DrawingOf(symbol), params);
}

std::vector<std::uint8_t> RenderFrame(const SymbolDrawing& drawing, const FrameParams& params) {
  const std::vector<std::uint8_t> grey = RenderGreyView(drawing, params, kFrameWidth, kFrameHeight);
  std::vector<std::uint8_t> frame(grey.size() * 3);
  // Equal channels survive the engine's 24-bit grey conversion unchanged: (g + 2g + g) >> 2 = g.
  for (std::size_t i = 0; i < grey.size(); ++i)
    std::fill_n(frame.begin() + static_cast<std::ptrdiff_t>(3 * i), 3, grey[i]);
  return frame;
}

std::vector<std::uint8_t> RenderGreyView(const EncodedSymbol& symbol, const FrameParams& params, int width,
                                         int height) {
  return RenderGreyView(DrawingOf(symbol), params, width, height);
}

std::vector<std::uint8_t> RenderGreyView(const SymbolDrawing& drawing, const FrameParams& params, int width,
                                         int height) {
  // Going from pixels back to the symbol gives each pixel a value, where drawing modules forwards
  // could leave gaps.
  const Matrix3 toSymbol = Invert(SymbolToFrame(drawing.centreU, drawing.centreV, params));
  constexpr int kSubsamples = 4;
  std::vector<double> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int darkSamples = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly about its middle.
          const double fx = x + (sx + 0.5) / kSubsamples;
          const double fy = y + (sy + 0.5) / kSubsamples;
          const double w = toSymbol[2][0] * fx + toSymbol[2][1] * fy + toSymbol[2][2];
          const double u = (toSymbol[0][0] * fx + toSymbol[0][1] * fy + toSymbol[0][2]) / w;
          const double v = (toSymbol[1][0] * fx + toSymbol[1][1] * fy + toSymbol[1][2]) / w;
          if (drawing.isDark(u, v)) ++darkSamples;
        }
      }
      // A pixel half covered by a dark module has 8 of 16 samples dark and, with the default
      // greys, becomes 215 - 175 x 0.5 = 127.5.
      const double darkShare = darkSamples / double(kSubsamples * kSubsamples);
      grey[static_cast<std::size_t>(y * width + x)] = params.light + (params.dark - params.light) * darkShare;
    }
  }
  // Blurring comes before the noise, which would otherwise be smoothed away with the edges.
  Blur(grey, width, height, params.blurSigma);
  std::mt19937 random(params.seed);
  // The distribution requires a positive deviation, so 1.0 stands in when noise is off; nothing is
  // drawn from it then.
  std::normal_distribution<double> noise(0.0, params.noise > 0 ? params.noise : 1.0);
  std::vector<std::uint8_t> view(grey.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double v = grey[static_cast<std::size_t>(y * width + x)];
      // Dimming precedes the noise, so the dim side has noise as strong as the bright side.
      v *= 1.0 - params.lightFalloff * x / width;
      if (params.noise > 0) v += noise(random);
      view[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
  }
  return view;
}

}  // namespace test_frames
