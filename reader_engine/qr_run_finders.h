#pragma once
// Finder patterns found by their 1:1:3:1:1 runs along the rows of the binarised working image,
// each confirmed by the same runs down its column: a search that needs no labelled rings, so it
// finds the finders whose rings merge with their neighbours or lose their core.

#include <array>
#include <cstdint>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

inline constexpr int kSubpixelShift = 4;  // positions and sizes below are in 1/16 pixel
inline constexpr std::int32_t kSubpixelOne = 1 << kSubpixelShift;
inline constexpr int kMaxRunFinders = 24;

struct RunFinder {
  std::int32_t x;  // centre, in pixel-index coordinates (pixel i's centre is i)
  std::int32_t y;
  std::int32_t module;  // mean width of one module
  std::int32_t rows;    // rows whose runs confirmed this centre
};

struct RunFinders {
  std::array<RunFinder, kMaxRunFinders> found;
  int count;
};

// Every centre met on at least one row, those met on the most rows first. Reads pixels as the
// locators do (below 254 is dark), so it works on the binarised and the labelled image alike.
void FindRunFinders(const EngineWorkArea& area, RunFinders& finders);

}  // namespace reader_engine
