#pragma once
// Which of the three finder rings is A (top-left), B (top-right) and C (bottom-left), so that the
// sampled matrix is never mirrored whatever the symbol's rotation.

#include <array>

#include "reader_engine/blob_record.h"

namespace reader_engine {

struct FinderRoles {
  int a;  // indices 0-2 into the candidates
  int b;
  int c;
};

// `centroids` in the order the candidates were found.
FinderRoles AssignFinderRoles(const std::array<ContourPoint, 3>& centroids);

}  // namespace reader_engine
