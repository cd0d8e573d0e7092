#include "reader_engine/projective_mapping.h"

namespace reader_engine {
namespace {

constexpr std::int64_t kScale = 1024;
constexpr std::int64_t kSubpixel = 16;
// Corners far outside any image, and the near-degenerate quadrilaterals whose perspective terms
// blow up, are refused: their products would overflow the 64-bit evaluation.
constexpr std::int64_t kMaxCoordinate = 1 << 20;
constexpr std::int64_t kMaxPerspectiveTerm = std::int64_t{1} << 30;

bool WithinReach(ContourPoint p) {
  return p.x > -kMaxCoordinate && p.x < kMaxCoordinate && p.y > -kMaxCoordinate && p.y < kMaxCoordinate;
}

// Floor division, so that rounding of points left of or above the image stays consistent.
constexpr std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  return (numerator % denominator != 0 && ((numerator < 0) != (denominator < 0))) ? quotient - 1 : quotient;
}

}  // namespace

std::optional<ProjectiveMapping> ProjectiveMapping::Create(const QuadCorners& q, int n) {
  if (n < 1 || n > kMaxGridSize) return std::nullopt;
  for (ContourPoint p : {q.p00, q.pn0, q.p0n, q.pnn}) {
    if (!WithinReach(p)) return std::nullopt;
  }
  // Unit-square form with corners 0 = p00, 1 = pn0, 2 = pnn, 3 = p0n.
  const std::int64_t x0 = q.p00.x, y0 = q.p00.y, x1 = q.pn0.x, y1 = q.pn0.y;
  const std::int64_t x2 = q.pnn.x, y2 = q.pnn.y, x3 = q.p0n.x, y3 = q.p0n.y;
  const std::int64_t sumX = x0 - x1 + x2 - x3;
  const std::int64_t sumY = y0 - y1 + y2 - y3;
  const std::int64_t dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
  const std::int64_t det = dx1 * dy2 - dx2 * dy1;
  if (det == 0) return std::nullopt;
  // g and h of the unit-square mapping, times 1024.
  const std::int64_t g = FloorDiv((sumX * dy2 - sumY * dx2) * kScale, det);
  const std::int64_t h = FloorDiv((dx1 * sumY - dy1 * sumX) * kScale, det);
  if (g <= -kMaxPerspectiveTerm || g >= kMaxPerspectiveTerm || h <= -kMaxPerspectiveTerm || h >= kMaxPerspectiveTerm) {
    return std::nullopt;
  }
  ProjectiveMapping m;
  // Grid coordinates run to n, so the unit-square terms are divided by n via the constant term.
  m.a_ = (x1 - x0) * kScale + g * x1;
  m.b_ = (x3 - x0) * kScale + h * x3;
  m.c_ = x0 * kScale * n;
  m.d_ = (y1 - y0) * kScale + g * y1;
  m.e_ = (y3 - y0) * kScale + h * y3;
  m.f_ = y0 * kScale * n;
  m.g_ = g;
  m.h_ = h;
  m.k_ = kScale * n;
  return m;
}

std::optional<ContourPoint> ProjectiveMapping::Map(int x, int y) const {
  const std::int64_t denominator = g_ * x + h_ * y + k_;
  if (denominator == 0) return std::nullopt;
  const std::int64_t px = FloorDiv((a_ * x + b_ * y + c_) * kSubpixel, denominator);
  const std::int64_t py = FloorDiv((d_ * x + e_ * y + f_) * kSubpixel, denominator);
  return ContourPoint{static_cast<std::int32_t>((px + 8) >> 4), static_cast<std::int32_t>((py + 8) >> 4)};
}

}  // namespace reader_engine
