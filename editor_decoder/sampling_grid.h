#pragma once
// Laying the grid of module centres over a symbol candidate: reference rows and columns from
// the finder corners, pulled onto the alignment patterns, with the module step growing linearly
// across the symbol.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// Sets size, steps and step growth from the candidate's corners, chooses the reference indices
// for its version, and builds reference rows 0 and 6 and columns 0 and 6 (pulled onto the
// alignment patterns beside the finders from version 7 up).
void BuildBaseGrid(CQrDecoder& decoder, const SymbolCandidate& candidate);

// Versions 1 to 6: the computed centre of the bottom-right module, from the finders (version 1)
// or through the single alignment pattern. Fails when the lines do not meet.
bool ComputeBottomRight(CQrDecoder& decoder, int version);

// Versions 1 to 6: the bottom row and right column (reference index size) from module
// (0, size - 1) and (size - 1, 0) to `bottomRight`.
void BuildOuterGrid(CQrDecoder& decoder, PointF bottomRight);

// Versions 7 and up: locates every further alignment pattern and completes every reference
// row and column. Fails when a prediction's lines do not meet.
bool BuildAlignmentGrid(CQrDecoder& decoder, int version);

}  // namespace editor_decoder
