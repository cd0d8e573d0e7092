#pragma once
// Finds one QR Code symbol among the labelled blobs: its three finders in order, its dimension and
// its fourth corner, kept in the work area's QrGeometry.

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// 1 when three finders, the dimension and the fourth corner were found, else 0.
int LocateQrCode(const EngineWorkArea& area);

}  // namespace reader_engine
