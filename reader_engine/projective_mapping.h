#pragma once
// The projective mapping of the grid square (0, 0)-(n, n) onto a quadrilateral, in integers:
// coefficients scaled by 1024, image points in 1/16 pixel.

#include <cstdint>
#include <optional>

#include "reader_engine/blob_record.h"

namespace reader_engine {

struct QuadCorners {
  ContourPoint p00;  // grid (0, 0)
  ContourPoint pn0;  // grid (n, 0)
  ContourPoint p0n;  // grid (0, n)
  ContourPoint pnn;  // grid (n, n)
};

inline constexpr int kMaxGridSize = 176;

class ProjectiveMapping {
 public:
  // Nothing when the corners are degenerate (zero determinant, or so close to it that the
  // mapping's terms would overflow) or n is not 1 ... 176.
  static std::optional<ProjectiveMapping> Create(const QuadCorners& corners, int n);

  // The pixel nearest to grid point (x, y); nothing where the mapping's denominator vanishes.
  std::optional<ContourPoint> Map(int x, int y) const;

 private:
  // x = (a·gx + b·gy + c) / (g·gx + h·gy + k), likewise y with d, e, f; scaled by 1024.
  std::int64_t a_, b_, c_, d_, e_, f_, g_, h_, k_;
};

}  // namespace reader_engine
