#pragma once
// The card-code driver: finds the frame bars, the orientation spot and the corner markers among
// the labelled blobs, samples the symbol and decodes it.

#include <string_view>

#include "card_code/card_code_table.h"
#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// True when a card code was decoded and the EngineResult filled (its raw type the content
// type). Sets symbologyHint to 0, and to 2 as soon as a candidate has been sampled.
// 6-bit texts are read through `textAlphabet`.
bool DecodeCardCodeFrame(const EngineWorkArea& area, std::string_view textAlphabet = card_code::kCardTextAlphabet);

// Clears the module matrix and samples the located candidate with its corners moved by (dx, dy);
// the number of dark modules, 0 when a corner falls outside the image less a one-pixel margin.
int SampleCard(const EngineWorkArea& area, int dy, int dx);

}  // namespace reader_engine
