/*
 * Finds a labelled blob close to a predicted point, and turns a rough module count into a size
 * from the card-code table. FindBlobNear accepts a qualifying label under the point at once and
 * otherwise probes outwards along eight directions. Both functions report failure as 0.
 */
#include "reader_engine/card_blob_search.h"

#include <cstdint>

#include "card_code/card_code_table.h"
#include "reader_engine/card_geometry.h"
#include "reader_engine/contour_tracing.h"
#include "reader_engine/image_probe.h"

namespace reader_engine {
namespace {

constexpr int kMaxLabel = 253;
constexpr int kBorderMargin = 2;
constexpr std::int32_t kMaxUnclassedPoints = 65;

bool Qualifies(const EngineWorkArea& area, int label, int excluded, std::int32_t minClass) {
  if (label < 1 || label > kMaxLabel || label == excluded || label >= area.header->blobCount) return false;
  return minClass == kAnyClass || area.blob(label).shapeClass >= minClass;
}

}  // namespace

int FindBlobNear(const EngineWorkArea& area, ContourPoint point, int excluded, int radius, std::int32_t minClass) {
  int found = ProbePixel(area, point.x, point.y);
  if (!Qualifies(area, found, excluded, minClass)) {
    found = 0;
    std::int64_t nearest = INT64_MAX;
    for (int k = 2 * radius; k >= 1; --k) {
      for (ContourPoint step : kDirectionSteps) {
        const ContourPoint probe{point.x + step.x * k, point.y + step.y * k};
        if (!InsideMargin(area, probe, kBorderMargin)) continue;
        const int label = area.pixel(probe.x, probe.y);
        if (!Qualifies(area, label, excluded, minClass)) continue;
        const BlobRecord& blob = area.blob(label);
        // Nearness is measured to the blob's centroid, not to the probe that hit it, so the
        // probing order matters just for ties, where the farther ring wins.
        const std::int64_t distance = card_geometry::SquaredLength(card_geometry::Sub(blob.centroid(), point));
        if (distance < nearest) {
          nearest = distance;
          found = label;
        }
      }
    }
  }
  // The point limit applies after the choice, also to a direct hit: an oversized nearest blob
  // gives 0 and no second-nearest is tried.
  if (found != 0 && minClass == kAnyClass && area.blob(found).pointCount >= kMaxUnclassedPoints) return 0;
  return found;
}

int SnapCardSize(int estimate) {
  if (estimate < 10) return 0;
  for (const card_code::CardCodeSize& size : card_code::kCardCodeSizes) {
    // The first size not below the estimate is the answer, which needs the table in ascending
    // order: 18 passes 13 and 17 and gives 19.
    if (estimate <= size.n) return size.n;
  }
  return 0;
}

}  // namespace reader_engine
