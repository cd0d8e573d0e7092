/*
 * Reads the symbol's modules out of the binary image and judges the outcome. Each module centre is
 * a weighted mean of the four corner module centres, so the locator must have filled the finders'
 * far corners and the fourth corner first. The finder check then works on the module matrix alone,
 * where 1 is dark, and lets the decoder skip a badly placed grid.
 */
#include "reader_lite/engine/lite_qr_sampler.h"

namespace reader_lite {
namespace {

using reader_engine::ContourPoint;

constexpr int kFinderSize = 7;
constexpr int kMaxOuterLight = 3;
constexpr int kMaxRingErrors = 6;
constexpr int kMaxFinderErrors = 9;

// Modules of value `wanted` on the square ring at `inset` of the block at (row, column), each of
// its four sides counted in full.
int CountOnRing(const LiteEngineContext& context, int row, int column, int inset, std::uint8_t wanted) {
  // Ring corners belong to two sides: inset 0 makes 28 counts from 24 modules, inset 1 makes 20
  // from 16.
  const int first = inset;
  const int last = kFinderSize - 1 - inset;
  int count = 0;
  for (int i = first; i <= last; ++i) {
    count += context.module(row + first, column + i) == wanted;
    count += context.module(row + last, column + i) == wanted;
    count += context.module(row + i, column + first) == wanted;
    count += context.module(row + i, column + last) == wanted;
  }
  return count;
}

// The limits apply to running totals: 3 light outer modules and 3 dark ones in the second ring
// leave room for 3 light centre modules.
bool FinderLooksRight(const LiteEngineContext& context, int row, int column) {
  const int outerLight = CountOnRing(context, row, column, 0, 0);
  if (outerLight > kMaxOuterLight) return false;
  const int secondDark = CountOnRing(context, row, column, 1, 1);
  if (outerLight + secondDark > kMaxRingErrors) return false;
  int centreLight = 0;
  for (int r = 2; r <= 4; ++r) {
    for (int c = 2; c <= 4; ++c) centreLight += context.module(row + r, column + c) == 0;
  }
  return outerLight + secondDark + centreLight <= kMaxFinderErrors;
}

std::int32_t Blend(std::int64_t sum, std::int64_t squared) {
  return static_cast<std::int32_t>(((sum * 1024) / squared + 512) >> 10);
}

}  // namespace

bool SampleLiteQrCode(LiteEngineContext& context, const LiteQrGeometry& geometry, int dx, int dy) {
  auto shifted = [dx, dy](ContourPoint p) { return ContourPoint{p.x + dx, p.y + dy}; };
  const ContourPoint a = shifted(context.blob(geometry.a).corners[kFarCorner]);
  const ContourPoint b = shifted(context.blob(geometry.b).corners[kFarCorner]);
  const ContourPoint c = shifted(context.blob(geometry.c).corners[kFarCorner]);
  const ContourPoint d = shifted(geometry.fourthCorner);
  for (const ContourPoint corner : {a, b, c, d}) {
    // Weighted means cannot leave the box around the corners, so these four tests cover every
    // sampled point.
    if (!context.contains(corner, 3)) return false;
  }
  const std::int64_t n = geometry.dimension - 1;
  const std::int64_t squared = n * n;
  for (std::int64_t r = 0; r <= n; ++r) {
    for (std::int64_t j = 0; j <= n; ++j) {
      // The four weights add up to n * n. With n = 20, row 0 and column 5, A weighs 300 and C 100,
      // so A.x = 20 and C.x = 220 give x = 70.
      const std::int64_t wa = (n - r) * (n - j);
      const std::int64_t wc = j * (n - r);
      const std::int64_t wb = r * (n - j);
      const std::int64_t wd = r * j;
      const int x = Blend(wa * a.x + wc * c.x + wb * b.x + wd * d.x, squared);
      const int y = Blend(wa * a.y + wc * c.y + wb * b.y + wd * d.y, squared);
      context.module(static_cast<int>(r), static_cast<int>(j)) = context.isDark(x, y) ? 1 : 0;
    }
  }
  return true;
}

bool FindersLookRight(const LiteEngineContext& context, int dimension) {
  // The bottom-right block is not tested, as a QR Code has no finder there.
  const int far = dimension - kFinderSize;
  return FinderLooksRight(context, 0, 0) && FinderLooksRight(context, 0, far) && FinderLooksRight(context, far, 0);
}

}  // namespace reader_lite
