#pragma once
// Sampling a located symbol into the module matrix through a projective mapping of its corners.

#include "reader_engine/engine_work_area.h"
#include "reader_engine/projective_mapping.h"

namespace reader_engine {

// Samples grid rows and columns 0 ... n into the module matrix (1 = dark); grid points that map
// outside the image less a one-pixel margin stay 0. Returns the number of dark modules; 0 also for
// degenerate corners. Shared with the card-code locator.
int SampleQuad(const EngineWorkArea& area, const QuadCorners& corners, int n);

// The corners of the located symbol: the far corners of finders A, B and C and `fourth`.
QuadCorners LocatedCorners(const EngineWorkArea& area, ContourPoint fourth);

// Clears the module matrix and samples the located symbol with the fourth corner moved by (dx, dy).
// False when a corner falls outside the image less a one-pixel margin or no module came out dark.
bool SampleQrCode(const EngineWorkArea& area, int dx, int dy);

}  // namespace reader_engine
