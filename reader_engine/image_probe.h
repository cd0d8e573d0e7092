#pragma once
// Reading the labelled working image the way the locators do: anything below 254 is dark, and a
// point outside the image is light, so that no test reads past the plane.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// One bit for each of the 16 pixels from `pixels` on, set where the pixel is dark.
inline unsigned DarkBitsOf16(const std::uint8_t* pixels) {
  const __m128i darkest = _mm_set1_epi8(static_cast<char>(kLightPixel - 1));
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, darkest), chunk)));
}
#endif

}  // namespace reader_engine
