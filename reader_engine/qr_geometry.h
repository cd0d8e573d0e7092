#pragma once
// Where the QR locator found the symbol in the working image; cleared at each attempt.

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
};

}  // namespace reader_engine
