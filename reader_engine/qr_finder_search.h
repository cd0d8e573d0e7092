#pragma once
// Finder-pattern candidates among the blobs with one hole: a ring whose centroid lies on an
// enclosed compact core, with dark and light runs across it in finder proportions.

#include <array>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

struct FinderCandidates {
  std::array<int, 3> labels;  // ring labels in the order found
  int count;                  // candidates found (the search stops counting at four)
};

FinderCandidates FindFinderCandidates(const EngineWorkArea& area);

// Walks right, left, down and up from two pixels beyond the blob's centroid, over light pixels
// and the blob's own; true when all four walks meet the same other label. A walk that leaves the
// image fails the test.
bool IsEnclosed(const EngineWorkArea& area, int label);

}  // namespace reader_engine
