/*
 * Estimates a symbol's dimension by counting value changes between neighbouring samples on a line,
 * adding the modules outside it and snapping the total to a valid size.
 */
#include "reader_engine/qr_dimension.h"

#include "reader_engine/image_probe.h"
#include "reader_engine/line_walk.h"
#include "reader_engine/qr_geometry.h"

namespace reader_engine {
namespace {

// The finder rows and columns the timing walk does not cross: six on each side.
constexpr int kModulesOutsideTiming = 12;

}  // namespace

int SnapDimension(int modules, DimensionCap cap) {
  if (modules <= 17) return 0;
  if (modules <= kMinQrDimension) return kMinQrDimension;
  // Rounds to the nearest 21 + 4k, ties upward: 22 gives 21, while 23 to 26 give 25.
  const int snapped = kMinQrDimension + 4 * ((modules - kMinQrDimension + 2) / 4);
  return cap == DimensionCap::kLargestSymbol && snapped > kMaxQrDimension ? 0 : snapped;
}

int MeasureDimension(const EngineWorkArea& area, ContourPoint from, ContourPoint to) {
  if (!InsideMargin(area, from, 1) || !InsideMargin(area, to, 1)) return 0;
  int changes = 0;
  // Starting as light makes a dark first sample count as a change.
  int previous = kLightPixel;
  WalkInnerPoints(from, to, [&](ContourPoint p) {
    if (p.x <= 1 || p.y <= 1) return true;
    const int value = ProbePixel(area, p.x, p.y);
    if (value != previous) ++changes;
    previous = value;
    return true;
  });
  return SnapDimension(changes + kModulesOutsideTiming);
}

}  // namespace reader_engine
