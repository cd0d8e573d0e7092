#pragma once
// Finds one QR Code symbol among the labelled blobs: its three finders in order, its dimension and
// its fourth corner, kept in the work area's QrGeometry.

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// 1 when three finders, the dimension and the fourth corner were found, else 0.
int LocateQrCode(const EngineWorkArea& area);

// With the finders and their ring corners located: takes `dimension` as the symbol's size and
// finds the fourth corner for it. 1 when that corner lies inside the image, else 0.
int LocateFourthCornerAt(const EngineWorkArea& area, int dimension);

}  // namespace reader_engine
