#pragma once
// The first Reed-Solomon block of a symbol candidate read straight off the image: its modules
// alone sampled through the grid, unmasked and corrected. Reading the codewords corrects the
// blocks in order and gives up at the first that fails, so a grid whose first block fails can
// never read; most grids tried (a false candidate, a corner jitter off the mark) are rejected
// this way for a fraction of sampling the whole matrix.

#include <span>

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

enum class FirstBlock {
  kFails,      // sampling the whole grid and reading its codewords fails too
  kRepairs,    // the first block is valid or corrected: the whole grid has to be read
  kUndecided,  // the grid is not one this check reads alike; the whole grid has to be read
};

// The first block of `candidate` (version, level and mask) under the decoder's current grid with
// these reference indices, as SampleModules, UnmaskModules and ReadCodewords would see it. Leaves
// the module matrix and the codewords as they are.
FirstBlock ReadFirstBlock(CQrDecoder& decoder, const SymbolCandidate& candidate, std::span<const int> referenceIndices);

}  // namespace editor_decoder
