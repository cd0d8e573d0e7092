/*
 * Fills the missing points of a reference line in place from points already stored in it, with
 * steps that change by the constant g.
 */
#include "editor_decoder/reference_lines.h"

#include <cstddef>

namespace editor_decoder {
namespace {

PointF& At(ReferenceLine& line, int index) { return line.points[static_cast<std::size_t>(index)]; }

}  // namespace

void InterpolateLine(ReferenceLine& line, int a, int b, PointF g) {
  const int n = b - a;
  if (n < 2) return;
  const PointF p = At(line, a);
  const PointF q = At(line, b);
  const float fn = static_cast<float>(n);
  // Solves the law for its first step: from 0 to 10 over four modules with g = 1, d is (10 - 6) /
  // 4 = 1, and the points between are 1, 3 and 6.
  const PointF d = (q - p - g * (fn * (fn - 1) / 2)) / fn;
  for (int i = 1; i < n; ++i) {
    const float fi = static_cast<float>(i);
    At(line, a + i) = p + d * fi + g * (fi * (fi - 1) / 2);
  }
}

void ExtrapolateLine(ReferenceLine& line, int b, int last, PointF g) {
  const PointF q = At(line, b);
  const PointF step = q - At(line, b - 1);
  for (int e = b + 1; e <= last; ++e) {
    const float k = static_cast<float>(e - b);
    At(line, e) = q + step * k + g * ((k + 1) * k / 2);
  }
}

void CompleteLine(ReferenceLine& line, std::span<const int> placed, int last, PointF g) {
  // Interpolation goes first because extrapolation also reads the point just before the last
  // placed one.
  for (std::size_t i = 1; i < placed.size(); ++i) InterpolateLine(line, placed[i - 1], placed[i], g);
  if (!placed.empty() && placed.back() < last) ExtrapolateLine(line, placed.back(), last, g);
}

}  // namespace editor_decoder
