/*
 * Goes through the nested contours and keeps the rings whose centroid falls on a separate, compact
 * core. Such a core must be enclosed by one and the same label in four directions, and the run
 * lengths counted from the centre outwards must suit a finder. Pixels hold blob labels when dark
 * and values from kLightPixel up when light, so a change of value marks the border between core,
 * light ring and dark ring.
 */
#include "reader_engine/qr_finder_search.h"

#include <cstdlib>

#include "reader_engine/image_probe.h"
#include "reader_engine/nested_contour_table.h"

namespace reader_engine {
namespace {

constexpr ContourPoint kWalkDirections[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The label a walk from `from` in `step` meets first, skipping light pixels and `own`; 0 when
// the walk leaves the image first.
int FirstOtherLabel(const EngineWorkArea& area, ContourPoint from, ContourPoint step, int own) {
  for (ContourPoint p = from; InsideImage(area, p.x, p.y); p = {p.x + step.x, p.y + step.y}) {
    const int value = area.pixel(p.x, p.y);
    if (value < kLightPixel && value != own) return value;
  }
  return 0;
}

// Core, light ring, dark ring and the first pixel beyond, summed over the four walks.
struct CrossSection {
  int runs[4] = {0, 0, 0, 0};
};

// Adds one walk's run lengths to the shared section. The centre pixel itself is not counted, and
// the walk ends at the first pixel of the fourth run or at the image margin, leaving later runs as
// they were.
void WalkAcross(const EngineWorkArea& area, ContourPoint centre, ContourPoint step, CrossSection& section) {
  int run = 0;
  int previous = area.pixel(centre.x, centre.y);
  for (ContourPoint p{centre.x + step.x, centre.y + step.y}; InsideMargin(area, p, 1);
       p = {p.x + step.x, p.y + step.y}) {
    const int value = area.pixel(p.x, p.y);
    if (value != previous) {
      ++run;
      previous = value;
    }
    ++section.runs[run];
    if (run == 3) return;
  }
}

bool PassesCrossSection(const EngineWorkArea& area, int ring, int core) {
  const BlobRecord& record = area.blob(ring);
  const ContourPoint centre = record.centroid();
  // Keeps the centre at least one pixel from every border, so each of the four walks has a first
  // pixel to read.
  if (centre.x < 1 || centre.y < 1 || centre.x + 2 > area.width() || centre.y + 2 > area.height()) return false;
  if (!IsEnclosed(area, core)) return false;
  CrossSection section;
  for (ContourPoint step : kWalkDirections) WalkAcross(area, centre, step, section);
  const int c = section.runs[0];
  const int l = section.runs[1];
  const int d = section.runs[2];
  // The runs are sums over four walks, so an uneven or slanted symbol averages out. With 4-pixel
  // modules they come to about c = 22, l = 16 and d = 16: the difference 0 is within 10, 32
  // reaches 22, and 2 * 16 = 32 stays below 3 * 22 = 66.
  return std::abs(d - l) <= (d + l) / 3 && d + l >= c && 2 * d <= 3 * c && 2 * l <= 3 * c;
}

}  // namespace

bool IsEnclosed(const EngineWorkArea& area, int label) {
  const BlobRecord& record = area.blob(label);
  int met = -1;
  for (ContourPoint step : kWalkDirections) {
    const ContourPoint from{record.cx + 2 * step.x, record.cy + 2 * step.y};
    const int other = FirstOtherLabel(area, from, step, label);
    // Here -1 means no walk has finished yet, while 0 means the walk left the image.
    if (other == 0 || (met != -1 && other != met)) return false;
    met = other;
  }
  return true;
}

FinderCandidates FindFinderCandidates(const EngineWorkArea& area) {
  FinderCandidates found{{0, 0, 0}, 0};
  const NestedContourTable table(area);
  for (int i = 0; i < table.size() && found.count < 4; ++i) {
    const NestedContourEntry entry = table.at(i);
    const BlobRecord& ring = area.blob(entry.label);
    const int core = ProbePixel(area, ring.cx, ring.cy);
    // The centroid must lie on dark pixels of another blob than the ring, and the ring may have no
    // second hole.
    if (core >= kLightPixel || core == entry.label || entry.holeCount != 1) continue;
    if (!IsCompactClass(area.blob(core).shapeClass)) continue;
    if (!PassesCrossSection(area, entry.label, core)) continue;
    // A fourth candidate is counted but not stored, which lets the caller tell exactly three from
    // too many.
    if (found.count < 3) found.labels[static_cast<std::size_t>(found.count)] = entry.label;
    ++found.count;
  }
  return found;
}

}  // namespace reader_engine
