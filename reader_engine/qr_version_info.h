#pragma once
// The version information that symbols of version 7 and up carry twice beside finders B and C:
// an 18-bit BCH(18,6) word that states the symbol's size independently of its timing patterns.

#include "reader_engine/engine_work_area.h"
#include "reader_engine/projective_mapping.h"

namespace reader_engine {

// The version (7 ... 13, the versions the module matrix holds) whose version word lies within
// three bit errors of a copy of a symbol of `dimension` modules, the copy beside B first; 0 when
// neither copy is near one. Only the 36 modules of the two copies are sampled, through `mapping`
// (the grid of `dimension` modules) and as the sampler samples them.
int SampleStatedVersion(const EngineWorkArea& area, const ProjectiveMapping& mapping, int dimension);

}  // namespace reader_engine
