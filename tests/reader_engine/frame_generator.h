#pragma once
// Renders QR Code symbols of our own encoder into camera-like 160 x 120 24-bit frames (blue,
// green, red; rows top down) for the reader engine's tests: scale, rotation, mild perspective,
// blur, noise and uneven light, all deterministic for a given seed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbol/module_matrix.h"

namespace test_frames {

inline constexpr int kFrameWidth = 160;
inline constexpr int kFrameHeight = 120;

struct EncodedSymbol {
  symbol::ModuleMatrix modules;  // 1 = dark
  int size = 0;                  // modules a side
  int version = 0;
};

// Our encoder's symbol for Shift_JIS `text` at exactly `version` and `level`; nothing when the
// text does not fit.
std::optional<EncodedSymbol> EncodeSymbol(std::string_view text, int version, symbol::EcLevel level);

struct FrameParams {
  double modulePixels = 3.0;     // frame pixels per module
  double rotationDegrees = 0.0;  // clockwise on screen
  double perspectiveX = 0.0;     // projective terms, per pixel from the centre (0.001 is mild)
  double perspectiveY = 0.0;
  double centreX = kFrameWidth / 2.0;  // where the symbol's centre lands
  double centreY = kFrameHeight / 2.0;
  double blurSigma = 0.0;     // Gaussian blur in frame pixels
  double noise = 0.0;         // standard deviation of added grey noise
  double lightFalloff = 0.0;  // fraction of brightness lost from the left edge to the right
  int dark = 40;
  int light = 215;
  unsigned seed = 1;
};

// Largest module size at which the rotated symbol with a two-module margin fits the frame.
double FittingModulePixels(int symbolSize, double rotationDegrees);

// The text of the generated frames of `version`, which the engine's tests, its benchmark and the
// diagnosis program render alike.
std::string VersionFrameText(int version);

// `symbol` turned by `angle` at `scaleShare` of the largest module size that fits, with a blur of
// `blur` and grey noise of `noise`; the seed follows the version and the angle, so that the same
// case renders the same frame in every program.
FrameParams FittedFrameParams(const EncodedSymbol& symbol, double angle, double scaleShare, double blur, double noise);

// Where the symbol point (u, v), in modules from its top-left corner, lands in the frame (pixel
// (x, y) covers x ... x + 1); for checking what the engine located against where it really is.
struct FramePoint {
  double x;
  double y;
};
FramePoint SymbolPointInFrame(int symbolSize, const FrameParams& params, double u, double v);

// 160 x 120 x 3 bytes.
std::vector<std::uint8_t> RenderFrame(const EncodedSymbol& symbol, const FrameParams& params);

// Any drawing, given by its darkness at symbol points (u, v) in modules; (centreU, centreV) lands
// on the params' centre.
struct SymbolDrawing {
  std::function<bool(double u, double v)> isDark;
  double centreU = 0;
  double centreV = 0;
};
std::vector<std::uint8_t> RenderFrame(const SymbolDrawing& drawing, const FrameParams& params);

// The same in a grey view of any size (one byte a pixel), as a webcam sees a symbol at its own
// resolution.
std::vector<std::uint8_t> RenderGreyView(const EncodedSymbol& symbol, const FrameParams& params, int width, int height);
std::vector<std::uint8_t> RenderGreyView(const SymbolDrawing& drawing, const FrameParams& params, int width,
                                         int height);

}  // namespace test_frames
