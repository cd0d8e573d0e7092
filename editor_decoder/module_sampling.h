#pragma once
// Reading the module matrix off the image through the sampling grid, removing the data mask,
// and, for versions 1 to 6, retrying with the bottom-right corner moved in half-module steps.

#include <span>

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// The pixel under `p`, addressed by the integer parts of its coordinates (truncation rather than
// rounding); false when that lies outside the image.
bool PixelUnder(const CQrDecoder& decoder, PointF p, int& value);

// Flags the function patterns of `version` and samples every other module of the decoder's
// matrix: module (x, y) in the block between reference rows r_i, r_i+1 and columns r_j, r_j+1
// is the pixel under the crossing of column x's line through those two rows and row y's line
// through those two columns. Fails when a sample falls outside the image.
bool SampleModules(CQrDecoder& decoder, int version, std::span<const int> referenceIndices);

// Inverts every data module where the condition of `mask` holds.
void UnmaskModules(CQrDecoder& decoder, int mask);

// Versions 1 to 6: samples, unmasks and corrects with the bottom-right module centre moved by
// the first sampling.jitterOffsets of the jitter offsets in either direction (81 tries with all
// nine); true at the first corrected reading.
bool JitterSearch(CQrDecoder& decoder, const SymbolCandidate& candidate);

}  // namespace editor_decoder
