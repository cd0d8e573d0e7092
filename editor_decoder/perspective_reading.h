#pragma once
// Reading a symbol candidate through one perspective transform rather than the designed grid of
// reference lines: a symbol photographed at a slant, whose module steps change along both axes
// at once, drifts off the designed grid by its far corner. The transform is fixed by the three
// finder centres and, from version 2 up, the bottom-right alignment pattern (for version 1 the
// symbol's far corner, where the outer edges of the finders meet), and that fourth point is
// moved in half-module steps until the codewords correct.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// Samples the candidate from the decoder's current image into its module matrix, unmasks it
// and corrects its codewords; true at the first reading that corrects.
bool SampleInPerspective(CQrDecoder& decoder, const SymbolCandidate& candidate);

}  // namespace editor_decoder
