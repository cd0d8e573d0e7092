/*
 * Turns a located symbol's corners into a grid of light and dark modules. SampleQrCode clears the
 * matrix, checks and records the corners, and passes them to SampleQuad, which reads one pixel per
 * grid point. The corners come from the shared geometry record, so that must be filled first.
 */
#include "reader_engine/qr_sampler.h"

#include <algorithm>

#include "reader_engine/image_probe.h"
#include "reader_engine/qr_finder_corners.h"

namespace reader_engine {

int SampleQuad(const EngineWorkArea& area, const QuadCorners& corners, int n) {
  // Index n itself is sampled, so it must stay below the stride.
  if (n < 1 || n >= kModuleMatrixStride) return 0;
  const std::optional<ProjectiveMapping> mapping = ProjectiveMapping::Create(corners, n);
  if (!mapping) return 0;
  int dark = 0;
  for (int row = 0; row <= n; ++row) {
    for (int column = 0; column <= n; ++column) {
      const std::optional<ContourPoint> p = mapping->Map(column, row);
      // A skipped point leaves its module untouched, so the matrix must be cleared beforehand.
      if (!p || !InsideMargin(area, *p, 1)) continue;
      const bool isDark = area.pixel(p->x, p->y) < kLightPixel;
      area.module(row, column) = isDark ? 1 : 0;
      dark += isDark ? 1 : 0;
    }
  }
  return dark;
}

QuadCorners LocatedCorners(const EngineWorkArea& area, ContourPoint fourth) {
  const QrGeometry& geometry = *area.qrGeometry;
  return {.p00 = FarCorner(area, geometry.finderA),
          .pn0 = FarCorner(area, geometry.finderB),
          .p0n = FarCorner(area, geometry.finderC),
          .pnn = fourth};
}

bool SampleQrCode(const EngineWorkArea& area, int dx, int dy) {
  std::fill(area.moduleMatrix.begin(), area.moduleMatrix.end(), std::uint8_t{0});
  const QrGeometry& geometry = *area.qrGeometry;
  const QuadCorners corners = LocatedCorners(area, {geometry.fourthCorner.x + dx, geometry.fourthCorner.y + dy});
  for (ContourPoint p : {corners.p00, corners.pn0, corners.p0n, corners.pnn}) {
    if (!InsideMargin(area, p, 1)) return false;
  }
  area.qrGeometry->cornersSampled = 1;
  area.qrGeometry->sampledCorners = {corners.p00, corners.pn0, corners.pnn, corners.p0n};
  // With 21 modules n is 20, sampling indices 0 to 20.
  return SampleQuad(area, corners, geometry.dimension - 1) > 0;
}

}  // namespace reader_engine
