#pragma once
// The last stage of an attempt: sampling, correcting and decoding the symbol candidates in
// turn until one yields a text.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// 1 when a candidate was decoded (its text is in the decoder), else 0.
int ReadSymbol(CQrDecoder& decoder);

// Fills the decoder's module matrix from the current image for one candidate, unmasks it and
// corrects its codewords; true when they corrected.
using CandidateSampler = bool (*)(CQrDecoder& decoder, const SymbolCandidate& candidate);

// ReadSymbol with another sampler in place of the designed grid.
int ReadSymbolWith(CQrDecoder& decoder, CandidateSampler sample);

}  // namespace editor_decoder
