#pragma once
// Reading the labelled working image the way the locators do: anything below 254 is dark, and a
// point outside the image is light, so that no test reads past the plane.

#include <cstdint>

#include "reader_engine/blob_record.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

inline constexpr std::uint8_t kLightPixel = 254;

inline bool InsideImage(const EngineWorkArea& area, int x, int y) {
  return x >= 0 && y >= 0 && x < area.width() && y < area.height();
}

// Inside the image less a margin on every side.
inline bool InsideMargin(const EngineWorkArea& area, ContourPoint p, int margin) {
  return p.x >= margin && p.y >= margin && p.x <= area.width() - 1 - margin && p.y <= area.height() - 1 - margin;
}

// The pixel's value, or light outside the image.
inline std::uint8_t ProbePixel(const EngineWorkArea& area, int x, int y) {
  return InsideImage(area, x, y) ? area.pixel(x, y) : kLightPixel;
}

inline bool IsDarkAt(const EngineWorkArea& area, int x, int y) { return ProbePixel(area, x, y) < kLightPixel; }

}  // namespace reader_engine
