#pragma once
// Where the QR locator found the symbol in the working image; cleared at each attempt.

#include <array>
#include <cstdint>

#include "reader_engine/blob_record.h"

namespace reader_engine {

inline constexpr int kMinQrDimension = 21;
inline constexpr int kMaxQrDimension = 69;

struct QrGeometry {
  std::int32_t finderA;  // labels of the top-left, top-right and bottom-left finder rings
  std::int32_t finderB;
  std::int32_t finderC;
  std::int32_t alignmentLabel;
  std::int32_t dimension;
  std::uint32_t rawType;
  ContourPoint fourthCorner;  // whole pixels of the working image
  // The corners of the last sampling through the four corners (A, B, the fourth, C); none when
  // the last sampling went through module centres instead.
  std::int32_t cornersSampled;
  std::array<ContourPoint, 4> sampledCorners;
};

}  // namespace reader_engine
