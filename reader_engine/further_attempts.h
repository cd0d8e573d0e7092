#pragma once
// What the engine tries on a frame in which the design's path has found no symbol. The design's
// path and its adaptation stay exactly as they are: the attempts run on the frame again, in the
// work area's regions and the further attempts' scratch, and leave the header as they found it,
// so that the next frame sees what it would have seen without them.

#include "reader_engine/camera_frame.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// True when one of the attempts decoded a QR Code symbol into the EngineResult. Allocates nothing.
bool DecodeByFurtherAttempts(const EngineWorkArea& area, const CameraFrame& frame);

}  // namespace reader_engine
