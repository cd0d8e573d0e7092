#pragma once
// The card code's frame: bars that pair up as mutual nearest neighbours, and pairs of pairs that
// choose each other by the closeness of their ends.

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

struct BarAndSpotCounts {
  int bars;
  int spots;  // kept only when more than 3, else 0
};

// Lists the bars (elongated blobs of more than 3 contour points) from the start of the contour
// buffer and the round spots (class 200) from its end.
BarAndSpotCounts ListBarsAndSpots(const EngineWorkArea& area);

// Writes the four-bar candidates into the card-locator records and returns their number. Each
// quad is written once, the pair of the lower bar index first, each pair's bars in list order.
int FindBarQuads(const EngineWorkArea& area, int barCount);

// Label i of the bar list.
int BarAt(const EngineWorkArea& area, int i);

}  // namespace reader_engine
