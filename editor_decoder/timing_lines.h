#pragma once
// The early test of a symbol candidate: its timing row and column, between its finders, must
// alternate dark and light as a symbol's do. Finders that happen to lie at a plausible spacing
// and angle (a page of finder-like texture, a row of symbols) fail it before the sampling and
// its corner jitter are tried.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// Whether the timing row and column of a candidate of `version`, located by its finder corners,
// change colour from module to module nearly everywhere in the decoder's current image. Meant
// for the small versions, whose timing lines run straight between the finders.
bool TimingLinesAlternate(const CQrDecoder& decoder, const SymbolCandidate& candidate, int version);

}  // namespace editor_decoder
