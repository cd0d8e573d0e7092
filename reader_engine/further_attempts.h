#pragma once
// What the engine tries on a frame in which the design's path has found no symbol. The design's
// path and its adaptation stay exactly as they are: the attempts run on the frame again, in the
// work area's regions and the further attempts' scratch, and leave the header as they found it,
// so that the next frame sees what it would have seen without them.

#include <cstdint>
#include <span>

#include "reader_engine/camera_frame.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// True when one of the attempts decoded a QR Code symbol into the EngineResult. Allocates nothing.
bool DecodeByFurtherAttempts(const EngineWorkArea& area, const CameraFrame& frame);

// How the attempts' cuts search a grey image of their own (the full-size search): with or without
// the labelled rings, and leaving out finders of modules narrower than `minModule` (1/16 pixel).
struct RunCutSearch {
  bool labelled = false;
  std::int32_t minModule = 0;
};

// Where a caller lays its grey image (the image plane's size) for DecodeGreyByRunCuts.
std::span<std::uint8_t> RunCutGrey(const EngineWorkArea& area);

// The attempts' cuts of the grey image in RunCutGrey, both polarities, each searched by its
// finder runs and sampled from the grey. True with the EngineResult filled; allocates nothing.
bool DecodeGreyByRunCuts(const EngineWorkArea& area, const RunCutSearch& search);

}  // namespace reader_engine
