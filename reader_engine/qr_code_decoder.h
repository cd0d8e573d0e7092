#pragma once
// The QR Code path of the engine: locate, sample, decode, and re-sample with the fourth corner one
// pixel off in each direction when decoding fails.

#include "reader_engine/data_stream.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// True when a symbol was decoded and the EngineResult filled. Sets the symbology hint to QR
// Code once a symbol has been located and sampled. `modes`: the data modes read.
bool DecodeQrCode(const EngineWorkArea& area, StreamModes modes = StreamModes::kDesigned);

// Decodes the module matrix as a symbol of the geometry record's dimension into the EngineResult;
// true when it gave text. Shared with the run-length locator.
bool DecodeSampledQrMatrix(const EngineWorkArea& area, StreamModes modes = StreamModes::kDesigned);

}  // namespace reader_engine
