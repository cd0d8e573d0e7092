/*
 * Runs the search as a chain in which each step fills the shared geometry record for the next:
 * finder labels, then ring corners, then the dimension, then the fourth corner. The first failing
 * step ends the attempt, leaving whatever was already written in the record. The last step can
 * also be called alone with another dimension, since it uses the finders and ring corners still
 * stored there.
 */
#include "reader_engine/qr_locator.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "reader_engine/image_probe.h"
#include "reader_engine/qr_dimension.h"
#include "reader_engine/qr_finder_corners.h"
#include "reader_engine/qr_finder_order.h"
#include "reader_engine/qr_finder_search.h"
#include "reader_engine/qr_fourth_corner.h"

namespace reader_engine {
namespace {

ContourPoint NearCorner(const EngineWorkArea& area, int label) { return area.blob(label).corners[1]; }

bool OrderFinders(const EngineWorkArea& area) {
  const FinderCandidates candidates = FindFinderCandidates(area);
  // The count goes up to 4 when there are too many candidates, so this refuses both too few and
  // too many.
  if (candidates.count != 3) return false;
  std::array<ContourPoint, 3> centroids{};
  for (std::size_t i = 0; i < 3; ++i) centroids[i] = area.centroid(candidates.labels[i]);
  const FinderRoles roles = AssignFinderRoles(centroids);
  QrGeometry& g = *area.qrGeometry;
  g.finderA = candidates.labels[static_cast<std::size_t>(roles.a)];
  g.finderB = candidates.labels[static_cast<std::size_t>(roles.b)];
  g.finderC = candidates.labels[static_cast<std::size_t>(roles.c)];
  return true;
}

// B's and C's corners are taken against each other, A's against the middle of B and C.
bool FindFinderCorners(const EngineWorkArea& area) {
  const QrGeometry& g = *area.qrGeometry;
  const ContourPoint b = area.centroid(g.finderB);
  const ContourPoint c = area.centroid(g.finderC);
  // Seen from the middle of B and C, A's nearest contour point is its inner corner, where both
  // timing lines begin.
  const ContourPoint middle{(b.x + c.x) / 2, (b.y + c.y) / 2};
  return FindRingCorners(area, g.finderB, c) && FindRingCorners(area, g.finderC, b) &&
         FindRingCorners(area, g.finderA, middle);
}

bool FindDimension(const EngineWorkArea& area) {
  QrGeometry& g = *area.qrGeometry;
  const ContourPoint aNear = NearCorner(area, g.finderA);
  const int viaC = MeasureDimension(area, NearCorner(area, g.finderC), aNear);
  const int viaB = MeasureDimension(area, NearCorner(area, g.finderB), aNear);
  if (viaC == 0 || viaB == 0) return false;
  // The two timing lines are measured separately and both must give a valid size; when they
  // disagree the larger counts.
  g.dimension = std::max(viaC, viaB);
  return true;
}

}  // namespace

bool LocateFourthCornerAt(const EngineWorkArea& area, int dimension) {
  QrGeometry& g = *area.qrGeometry;
  // The dimension has to be set before FindFourthCorner reads it. The label is cleared because the
  // smallest dimension sets none, and one from an earlier call would remain.
  g.dimension = dimension;
  g.alignmentLabel = 0;
  const std::optional<ContourPoint> corner = FindFourthCorner(area);
  if (!corner) return false;
  // Leaves at least one pixel between the corner and each border: with a width of 100, x may be 1
  // to 98.
  if (corner->x < 1 || corner->x + 2 > area.width() || corner->y < 1 || corner->y + 2 > area.height()) return false;
  g.fourthCorner = *corner;
  return true;
}

bool LocateQrCode(const EngineWorkArea& area) {
  std::memset(area.qrGeometry, 0, sizeof *area.qrGeometry);
  if (area.header->nestedContourCount < 3) return false;
  if (!OrderFinders(area) || !FindFinderCorners(area) || !FindDimension(area)) return false;
  return LocateFourthCornerAt(area, area.qrGeometry->dimension);
}

}  // namespace reader_engine
