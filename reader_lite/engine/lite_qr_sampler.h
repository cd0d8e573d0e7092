#pragma once
// Samples the located symbol into the 66-column module matrix by blending its four corner module
// centres, and checks the three sampled finder patterns before any decoding is tried.

#include "reader_lite/engine/lite_qr_locator.h"

namespace reader_lite {

// Samples every module with all four corners shifted by (dx, dy) pixels. False when a shifted
// corner lies outside the image.
bool SampleLiteQrCode(LiteEngineContext& context, const LiteQrGeometry& geometry, int dx, int dy);

// True when the three 7 x 7 finder blocks of the sampled matrix look like finders: fewer than 4
// light modules on the outer ring, at most 6 with the dark ones of the second ring, at most 9
// with the light ones of the centre (ring corners count twice).
bool FindersLookRight(const LiteEngineContext& context, int dimension);

}  // namespace reader_lite
