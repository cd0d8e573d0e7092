#pragma once
// Reducing a grey picture too large for the decoders, by averaging square blocks of pixels.

#include <cstdint>

#include "image_files/image_buffer.h"
#include "image_files/read_status.h"

namespace image_files {

// The smallest whole factor by which a width x height picture shrinks to at most `maxPixels`
// pixels; 1 when it fits already.
int ReductionFactor(std::int64_t width, std::int64_t height, std::int64_t maxPixels);

// Replaces `grey` by the means of its blocks of ReductionFactor x ReductionFactor pixels (the
// last row and column of blocks may be cut short), with its darkest and lightest grey again and
// its `reduction` multiplied by the factor.
// Nothing changes when it fits; false, `grey` kept, when the smaller picture cannot be allocated.
bool ReduceGreyToFit(GreyImage& grey, std::int64_t maxPixels);

// The end of a reader that decoded `grey` at its full size with `status`: on kOk the picture
// reduced to fit `maxPixels`, otherwise `grey` emptied (ReadOf names the cap).
ImageRead FinishGreyRead(ReadStatus status, GreyImage& grey, std::int64_t maxPixels);

}  // namespace image_files
