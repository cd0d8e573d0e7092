#pragma once
// Pulling a predicted alignment-pattern centre onto the printed pattern.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// A dark pixel whose eight neighbours one module away (at 0.8, 1 and 1.2 module steps of the
// decoder's sampling state) are not all dark: the centre of an alignment pattern.
bool IsAlignmentCentre(const CQrDecoder& decoder, PointF q);

// The centre of the pattern at or near `predicted` (within three half-module steps), refined to
// the middle of its dark centre; the prediction itself when no pattern is seen there.
PointF LocateAlignment(const CQrDecoder& decoder, PointF predicted);

}  // namespace editor_decoder
