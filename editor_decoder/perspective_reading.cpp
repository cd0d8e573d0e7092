#include "editor_decoder/perspective_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "editor_decoder/alignment_location.h"
#include "editor_decoder/codeword_correction.h"
#include "editor_decoder/finder_geometry.h"
#include "editor_decoder/module_sampling.h"
#include "editor_decoder/perspective_transform.h"
#include "editor_decoder/qr_decoder.h"
#include "symbol/function_patterns.h"

namespace editor_decoder {
namespace {

// Each fourth point is moved by up to half a module along each axis, in module steps.
constexpr std::array<PointF, 9> kFourthPointOffsets{
    {{0, 0}, {0.5F, 0}, {-0.5F, 0}, {0, 0.5F}, {0, -0.5F}, {0.5F, 0.5F}, {-0.5F, 0.5F}, {0.5F, -0.5F}, {-0.5F, -0.5F}}};

// The tries of one candidate sample at most this many modules together: every try of a small
// symbol, a few of a large one, whose sampling and correction cost far more.
constexpr int kMostSampledModules = 100000;

// The alignment pattern is looked for up to this many half-module steps from where the outline
// puts it along each axis: the outline's far corner comes from finder edges only 7 modules
// long, so on a slanted symbol it may lie some modules off.
constexpr int kAlignmentReach = 8;
// Patterns that close are one pattern, in module steps.
constexpr float kSamePattern = 0.75F;
constexpr std::size_t kMostFourthPoints = 4;

constexpr float kFinderCentre = 3.5F;     // the finder centre, in modules from the symbol's edge
constexpr float kAlignmentCentre = 6.5F;  // the bottom-right alignment centre, from the far edges

PointF CentreOf(const FinderCorners& corners) {
  return (corners[kTopLeft] + corners[kTopRight] + corners[kBottomRight] + corners[kBottomLeft]) * 0.25F;
}

// Where the right edge of the top-right finder meets the bottom edge of the bottom-left one.
std::optional<PointF> FarCorner(const SymbolCandidate& c) {
  PointF corner;
  if (!IntersectLines(c.corners[1][kTopRight], c.corners[1][kBottomRight], c.corners[2][kBottomLeft],
                      c.corners[2][kBottomRight], corner)) {
    return std::nullopt;
  }
  return corner;
}

// The transform from the symbol's outer corners: the first guess at where anything lies.
std::optional<PerspectiveTransform> OutlineTransform(const SymbolCandidate& c, float size) {
  const std::optional<PointF> far = FarCorner(c);
  if (!far) return std::nullopt;
  return PerspectiveTransform::Between(
      {PointF{0, 0}, PointF{size, 0}, PointF{size, size}, PointF{0, size}},
      {c.corners[0][kTopLeft], c.corners[1][kTopRight], *far, c.corners[2][kBottomLeft]});
}

struct Anchors {
  std::array<PointF, 4> modules;  // in module coordinates: finder centres and the fourth point
  std::array<PointF, 4> pixels;   // where they lie in the image
  PointF sx;                      // one module to the right at the fourth point
  PointF sy;                      // one module down there
};

// The finder centres, and the fourth point where the outline puts it.
std::optional<Anchors> OutlineAnchors(const SymbolCandidate& c, int size) {
  const float n = static_cast<float>(size);
  const std::optional<PerspectiveTransform> outline = OutlineTransform(c, n);
  if (!outline) return std::nullopt;
  const float far = c.version == 1 ? n : n - kAlignmentCentre;
  const PointF fourth{far, far};
  Anchors anchors{{PointF{kFinderCentre, kFinderCentre}, PointF{n - kFinderCentre, kFinderCentre}, fourth,
                   PointF{kFinderCentre, n - kFinderCentre}},
                  {CentreOf(c.corners[0]), CentreOf(c.corners[1]), (*outline)(fourth), CentreOf(c.corners[2])},
                  (*outline)(fourth + PointF{1, 0}) - (*outline)(fourth),
                  (*outline)(fourth + PointF{0, 1}) - (*outline)(fourth)};
  return anchors;
}

// Where the fourth point may lie, nearest the prediction first: for version 1 the far corner
// itself; from version 2 up each alignment-pattern centre seen around it, and the prediction
// itself unless a pattern lies within a module of it (the outline may have it right where the
// pattern does not show).
std::vector<PointF> FourthPoints(CQrDecoder& decoder, const SymbolCandidate& c, const Anchors& anchors) {
  const PointF predicted = anchors.pixels[2];
  if (c.version == 1) return {predicted};
  decoder.sampling.sx = anchors.sx;
  decoder.sampling.sy = anchors.sy;
  const float module = std::min(std::hypot(anchors.sx.x, anchors.sx.y), std::hypot(anchors.sy.x, anchors.sy.y));
  std::vector<PointF> points;
  for (int ring = 0; ring <= kAlignmentReach && points.size() < kMostFourthPoints; ++ring) {
    for (int a = -ring; a <= ring; ++a) {
      for (int b = -ring; b <= ring; ++b) {
        if (std::max(std::abs(a), std::abs(b)) != ring) continue;
        const PointF q = predicted + (static_cast<float>(a) * anchors.sx + static_cast<float>(b) * anchors.sy) / 2.0F;
        if (!IsAlignmentCentre(decoder, q)) continue;
        const PointF centre = LocateAlignment(decoder, q);
        const bool known = std::any_of(points.begin(), points.end(),
                                       [&](PointF p) { return Distance(p, centre) < kSamePattern * module; });
        if (!known && points.size() < kMostFourthPoints) points.push_back(centre);
      }
    }
  }
  if (std::none_of(points.begin(), points.end(), [&](PointF p) { return Distance(p, predicted) < module; })) {
    points.push_back(predicted);
  }
  return points;
}

// Every data module through `transform`, at its centre; light outside the image (and where the
// transform gives no position at all).
void SampleThrough(CQrDecoder& decoder, const PerspectiveTransform& transform, int size) {
  const auto width = static_cast<float>(decoder.width);
  const auto height = static_cast<float>(decoder.height);
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      std::uint8_t& cell = decoder.modules.at(x, y);
      if (cell & kFunctionFlag) continue;
      const PointF p = transform(PointF{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F});
      // Compared as floats first: a point near the horizon lies beyond any int.
      const bool inside = p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
      cell = inside ? static_cast<std::uint8_t>(decoder.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y))) : 0;
    }
  }
}

}  // namespace

bool SampleInPerspective(CQrDecoder& decoder, const SymbolCandidate& candidate) {
  if (candidate.version < 1 || candidate.version > symbol::kMaxVersion) return false;
  const int size = symbol::SymbolSize(candidate.version);
  const std::optional<Anchors> anchors = OutlineAnchors(candidate, size);
  if (!anchors) return false;
  SamplingState& s = decoder.sampling;
  symbol::LayFunctionPatterns(decoder.modules, candidate.version);
  s.patternVersion = candidate.version;
  s.size = size;
  const std::vector<PointF> fourthPoints = FourthPoints(decoder, candidate, *anchors);
  int triesLeft = std::max(1, kMostSampledModules / (size * size));
  // Every fourth point as found before any is moved, so that a large symbol's few tries go to
  // the likeliest readings.
  for (const PointF offset : kFourthPointOffsets) {
    for (const PointF fourth : fourthPoints) {
      if (triesLeft-- == 0) return false;
      std::array<PointF, 4> pixels = anchors->pixels;
      pixels[2] = fourth + offset.x * anchors->sx + offset.y * anchors->sy;
      const std::optional<PerspectiveTransform> transform = PerspectiveTransform::Between(anchors->modules, pixels);
      if (!transform) continue;
      SampleThrough(decoder, *transform, size);
      UnmaskModules(decoder, candidate.mask);
      if (ReadCodewords(decoder.modules, candidate.version, candidate.level, decoder.codewords)) return true;
    }
  }
  return false;
}

}  // namespace editor_decoder
