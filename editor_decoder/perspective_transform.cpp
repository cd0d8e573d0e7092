/*
 * Builds a 3 x 3 projective matrix from four point pairs and applies it to single points. Between
 * solves the unit square's map onto each quadrilateral, then chains the inverse of the first with
 * the second. Both arrays must list their corners in the same order around the outline, since
 * index i is matched with index i. The work is done in double and narrowed to float only in the
 * resulting point.
 */
#include "editor_decoder/perspective_transform.h"

#include <cmath>

namespace editor_decoder {
namespace {

using Matrix = std::array<double, 9>;

constexpr double kDegenerate = 1e-12;

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (int k = 0; k < 3; ++k)
        sum += a[static_cast<std::size_t>(3 * r + k)] * b[static_cast<std::size_t>(3 * k + c)];
      product[static_cast<std::size_t>(3 * r + c)] = sum;
    }
  }
  return product;
}

// The adjugate, which inverts a projective matrix up to its scale.
Matrix Adjugate(const Matrix& m) {
  // Not divided by the determinant: the common factor it leaves in all nine entries cancels when
  // operator() divides by w.
  return {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
          m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
          m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
}

double Determinant(const Matrix& m) {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// The transform taking the unit square's corners (0,0), (1,0), (1,1), (0,1) onto q[0..3].
std::optional<Matrix> FromUnitSquare(const std::array<PointF, 4>& q) {
  const double x0 = q[0].x, y0 = q[0].y, x1 = q[1].x, y1 = q[1].y;
  const double x2 = q[2].x, y2 = q[2].y, x3 = q[3].x, y3 = q[3].y;
  // Both sums are zero for a parallelogram, which makes g and h zero and the map affine. For
  // (0,0), (2,0), (1,1), (0,1) sx is -1 and sy 0, giving g = 0 and h = 1; corner (1,1) then has w
  // = 2 and lands on (2/2, 2/2) = (1,1).
  const double sx = x0 - x1 + x2 - x3;
  const double sy = y0 - y1 + y2 - y3;
  const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
  const double denominator = dx1 * dy2 - dx2 * dy1;
  // Zero when corners 1, 2 and 3 lie on a line; the determinant test in Between catches the other
  // triples.
  if (std::abs(denominator) < kDegenerate) return std::nullopt;
  const double g = (sx * dy2 - dx2 * sy) / denominator;
  const double h = (dx1 * sy - sx * dy1) / denominator;
  return Matrix{x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1};
}

}  // namespace

std::optional<PerspectiveTransform> PerspectiveTransform::Between(const std::array<PointF, 4>& from,
                                                                  const std::array<PointF, 4>& to) {
  const std::optional<Matrix> fromSquare = FromUnitSquare(from);
  const std::optional<Matrix> toSquare = FromUnitSquare(to);
  // A map that takes three of four points onto a line is singular, as is its inverse's.
  if (!fromSquare || !toSquare || std::abs(Determinant(*fromSquare)) < kDegenerate ||
      std::abs(Determinant(*toSquare)) < kDegenerate) {
    return std::nullopt;
  }
  PerspectiveTransform transform;
  // The right factor acts first: from-point to unit square, then square to target.
  transform.m_ = Multiply(*toSquare, Adjugate(*fromSquare));
  return transform;
}

PointF PerspectiveTransform::operator()(PointF p) const {
  const double w = m_[6] * p.x + m_[7] * p.y + m_[8];
  if (std::abs(w) < kDegenerate) return {-1, -1};  // beyond the horizon: outside every image
  return {static_cast<float>((m_[0] * p.x + m_[1] * p.y + m_[2]) / w),
          static_cast<float>((m_[3] * p.x + m_[4] * p.y + m_[5]) / w)};
}

}  // namespace editor_decoder
