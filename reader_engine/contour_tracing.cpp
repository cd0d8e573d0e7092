#include "reader_engine/contour_tracing.h"

namespace reader_engine {
namespace {

constexpr std::uint8_t kVisitedLight = 254;
constexpr std::uint8_t kUnvisitedLight = 255;
// After a step in direction d the search for the next contour pixel starts at kNextSearch[d].
constexpr int kNextSearch[8] = {7, 7, 1, 1, 3, 3, 5, 5};

struct Step {
  ContourPoint position;
  int direction;
  bool found;
};

// The working image with its size held locally: the pixel stores of a trace could otherwise
// alias the header the size is read from, and force a reload at every step.
struct Plane {
  std::uint8_t* pixels;
  int width;
  int height;

  bool contains(ContourPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
  std::uint8_t& at(ContourPoint p) const {
    return pixels[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(p.x)];
  }
};

// Tries seven neighbours from `direction` on; light pixels tried on the way are marked visited.
Step SearchNeighbour(const Plane& plane, ContourPoint from, int direction) {
  for (int tried = 0; tried < 7; ++tried) {
    const int d = (direction + tried) & 7;
    const ContourPoint next{from.x + kDirectionSteps[d].x, from.y + kDirectionSteps[d].y};
    if (!plane.contains(next)) continue;
    std::uint8_t& value = plane.at(next);
    if (value < kVisitedLight) return {next, d, true};
    if (value == kUnvisitedLight) value = kVisitedLight;
  }
  return {from, direction, false};
}

bool SamePoint(ContourPoint a, ContourPoint b) { return a.x == b.x && a.y == b.y; }

}  // namespace

bool TraceContour(const EngineWorkArea& area, BlobRecord& record, int startX, int startY, int label, int firstDirection,
                  int mode) {
  const ContourCanvas canvas{area.imagePlane.data(), area.width(), area.height(), area.contourBuffer,
                             area.header->contourLength};
  return TraceContour(canvas, record, startX, startY, label, firstDirection, mode);
}

bool TraceContour(const ContourCanvas& canvas, BlobRecord& record, int startX, int startY, int label,
                  int firstDirection, int mode) {
  canvas.contourLength = 0;
  const Plane plane{canvas.pixels, canvas.width, canvas.height};
  const ContourPoint start{startX, startY};
  if (startX == 0 && startY == 0) return false;
  Step step = SearchNeighbour(plane, start, firstDirection);
  // A re-trace (mode 2) leaves the measured record alone.
  const bool measure = mode != kCollectOnly;
  if (!step.found) {
    if (!measure) return false;
    record.pointCount = 1;
    record.shapeClass = kShapeUnclassified;
    record.cx = startX;
    record.cy = startY;
    return false;
  }
  const ContourPoint second = step.position;
  const bool collect = mode == kCollectAndMeasure || mode == kCollectOnly;
  int stored = 0;
  bool overflow = false;
  bool startReached = false;
  // A closed contour visits each pixel at most four times; the cap only guards against a trace
  // that never meets its start again.
  const long maxSteps = 4L * plane.width * plane.height + 8;
  for (long steps = 0; steps < maxSteps; ++steps) {
    plane.at(step.position) = static_cast<std::uint8_t>(label);
    step = SearchNeighbour(plane, step.position, kNextSearch[step.direction]);
    bool last = false;
    if (SamePoint(step.position, start)) {
      startReached = true;
    } else if (startReached && SamePoint(step.position, second)) {
      last = true;
    } else {
      startReached = false;
    }
    if (collect && !overflow) {
      canvas.contourBuffer[static_cast<std::size_t>(stored)] = step.position;
      ++stored;
      if (mode == kCollectAndMeasure) {
        record.cx += step.position.x;
        record.cy += step.position.y;
        record.pointCount = stored;
      }
      if (stored == kMaxContourPoints) {
        overflow = true;
        if (measure) {
          record.cx = 0;
          record.cy = 0;
          record.shapeClass = kShapeUnclassified;
        }
      }
    }
    if (last) {
      canvas.contourLength = stored;
      return !overflow;
    }
  }
  canvas.contourLength = stored;
  return false;
}

}  // namespace reader_engine
