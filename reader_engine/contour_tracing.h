#pragma once
// 8-connected border following over the working image, as the labelling pass and the locators use it.

#include <cstdint>
#include <span>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// Neighbour steps, y growing downwards: east, south-east, south, south-west, west, north-west,
// north, north-east.
inline constexpr ContourPoint kDirectionSteps[8] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                                    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
// The same neighbours in the order the corner searches try them: south, south-east, east,
// north-east, north, north-west, west, south-west.
inline constexpr ContourPoint kStepsFromSouth[8] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                                    {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

enum ContourMode : int {
  kMarkOnly = 0,           // label the contour pixels and mark the light pixels beside them
  kCollectAndMeasure = 1,  // also store the points and sum their coordinates into the record
  kCollectOnly = 2,        // store the points only (re-tracing a blob already measured)
};

// Traces the contour through (startX, startY), writing `label` into its pixels. True when the
// trace closed with fewer than 512 points stored; false for an isolated pixel or a contour too long
// to store.
// The header's contourLength tells how many points the trace stored.
bool TraceContour(const EngineWorkArea& area, BlobRecord& record, int startX, int startY, int label, int firstDirection,
                  int mode);

// What a trace works on, for engines that keep their image and contour buffer outside a work area.
struct ContourCanvas {
  std::uint8_t* pixels;  // width x height, row-major
  int width;
  int height;
  std::span<ContourPoint, kMaxContourPoints> contourBuffer;
  std::int32_t& contourLength;  // points the last trace stored
};

bool TraceContour(const ContourCanvas& canvas, BlobRecord& record, int startX, int startY, int label,
                  int firstDirection, int mode);

}  // namespace reader_engine
