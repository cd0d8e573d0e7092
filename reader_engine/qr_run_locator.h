#pragma once
// Locating and decoding a QR Code symbol from three finders found by their runs
// (qr_run_finders.h): the size from the finders' spacing and module width (or the version
// information), the fourth corner from the alignment pattern, and sampling through the mapping
// of the finder centres.

#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"
#include "reader_engine/qr_run_finders.h"

namespace reader_engine {

// True when a symbol was decoded into the EngineResult from three of `finders`, which
// FindRunFinders found in the cut image plane. The modules are sampled from `grey`, the working
// image before the cut (width x height of the plane), or from the plane itself when `grey` is
// empty. Uses the module matrix,
// the QR geometry record and the preprocessing scratch as the design's locator does; allocates
// nothing.
bool DecodeQrByFinderRuns(const EngineWorkArea& area, const RunFinders& finders, std::span<const std::uint8_t> grey);

}  // namespace reader_engine
