#pragma once
// Finds one QR Code symbol among the labelled blobs: its three finders in order, its dimension and
// its fourth corner, kept in the work area's QrGeometry.

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// True when three finders, the dimension and the fourth corner were found.
bool LocateQrCode(const EngineWorkArea& area);

// With the finders and their ring corners located: takes `dimension` as the symbol's size and
// finds the fourth corner for it. True when that corner lies inside the image.
bool LocateFourthCornerAt(const EngineWorkArea& area, int dimension);

}  // namespace reader_engine
