#pragma once
// Records of the labelling pass: one BlobRecord per label, the traced contour points, and the
// entries of the table of blobs that have holes.

#include <cstdint>

namespace reader_engine {

inline constexpr int kMaxContourPoints = 512;
inline constexpr int kBlobTableSize = 512;
inline constexpr int kMaxNestedContours = 512;

// Shape classes of an outer contour; any other positive value is a bar and gives its length.
inline constexpr std::int32_t kShapeUnclassified = 0;
inline constexpr std::int32_t kShapeCompact = 1;
inline constexpr std::int32_t kShapeCompactWrongHole = 100;
inline constexpr std::int32_t kShapeCompactRound = 200;

struct ContourPoint {
  std::int32_t x;
  std::int32_t y;
};

struct BlobRecord {
  std::int32_t cx;  // sum of x while tracing, centroid afterwards
  std::int32_t cy;
  std::int32_t pointCount;
  std::int32_t diagonal;
  std::int32_t crossLength;
  std::int32_t shapeClass;
  ContourPoint corners[4];

  ContourPoint centroid() const { return {cx, cy}; }
};
static_assert(sizeof(BlobRecord) == 14 * sizeof(std::int32_t));

struct NestedContourEntry {
  std::int32_t holeCount;
  std::uint8_t label;
};

constexpr bool IsCompactClass(std::int32_t shapeClass) {
  return shapeClass == kShapeCompact || shapeClass == kShapeCompactRound;
}

}  // namespace reader_engine
