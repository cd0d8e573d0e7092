#pragma once
// Finding finder-pattern centres: 1:1:3:1:1 run tests across and along the rows of the current
// bilevel image, and the rounding and angle conventions that the geometry stages share.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

// Integer part of v + 0.499999 (an exact half rounds down). Values beyond any image, and NaN,
// give a coordinate far outside every image rather than an undefined conversion.
int RoundHalf(float v);

// Direction of q - p in [0, 2 pi), counter-clockwise with the y axis pointing up.
float RayAngle(PointF p, PointF q);

enum class RunAxis { kHorizontal, kVertical };

// The five runs dark-light-dark-light-dark around a pixel, each as the index of its first pixel
// and the index just past its last.
struct RunBoundaries {
  int outerStart = 0;
  int lightStart = 0;
  int centreStart = 0;
  int centreEnd = 0;
  int rightStart = 0;
  int outerEnd = 0;
  float centre = 0;  // outerStart + (outerEnd - outerStart) / 2
};

// Whether the row (or column) through (x, y) crosses a finder pattern there.
bool CheckRunsAcross(const CQrDecoder& decoder, int x, int y, RunAxis axis, RunBoundaries& runs);

// Collects up to 64 distinct finder centres into the decoder's list; returns their number.
int ScanFinders(CQrDecoder& decoder);

}  // namespace editor_decoder
