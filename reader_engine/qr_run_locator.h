#pragma once
// Locating and decoding a QR Code symbol from three finders found by their runs
// (qr_run_finders.h): the size from the finders' spacing and module width (or the version
// information), the fourth corner from the alignment pattern, and sampling through the mapping
// of the finder centres.

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// True when a symbol was decoded into the EngineResult. Uses the module matrix and the QR
// geometry record as the design's locator does; allocates nothing.
bool DecodeQrByFinderRuns(const EngineWorkArea& area);

}  // namespace reader_engine
