#pragma once
// The version information that symbols of version 7 and up carry twice beside finders B and C:
// an 18-bit BCH(18,6) word that states the symbol's size independently of its timing patterns.

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// The version (7 ... 13, the versions the module matrix holds) whose version word lies within
// three bit errors of a copy sampled into the module matrix for a symbol of `dimension` modules,
// the copy beside B first; 0 when neither copy is near one.
int ReadStatedVersion(const EngineWorkArea& area, int dimension);

}  // namespace reader_engine
