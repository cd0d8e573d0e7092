#pragma once
// The quadratic law of the sampling grid: along a reference line the step between neighbouring
// module centres grows by a constant vector g per module, so points between and past two known
// points follow P + d i + g i (i - 1) / 2.

#include "editor_decoder/decoder_types.h"
#include "editor_decoder/sampling_state.h"

namespace editor_decoder {

// Fills the points a + 1 .. b - 1 of `line` from its points a and b.
void InterpolateLine(ReferenceLine& line, int a, int b, PointF g);

// Fills the points b + 1 .. last from its points b - 1 and b: the step after b is the step into
// b plus g, which continues the law exactly even when the step is far from its mean.
void ExtrapolateLine(ReferenceLine& line, int b, int last, PointF g);

// Interpolates between each pair of consecutive placed indices and extrapolates past the last.
void CompleteLine(ReferenceLine& line, std::span<const int> placed, int last, PointF g);

}  // namespace editor_decoder
