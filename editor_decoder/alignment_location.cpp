/*
 * Moves a predicted alignment-pattern centre onto the dark spot seen in the image. The prediction
 * is tested first, then a grid of points around it, and the point accepted is refined to the
 * middle of its dark run on each axis. Steps follow the decoder's sampling vectors, so these must
 * be set beforehand.
 */
#include "editor_decoder/alignment_location.h"

#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"

namespace editor_decoder {
namespace {

constexpr int kSearchReach = 3;  // half-module steps in each direction
constexpr int kRefinementPasses = 2;

bool DarkAt(const CQrDecoder& decoder, PointF p) { return decoder.PixelAt(RoundHalf(p.x), RoundHalf(p.y)) != 0; }

// Middle of the dark run through `at` along one axis of the image.
float RunMiddle(const CQrDecoder& decoder, int along, int at, bool horizontal) {
  auto dark = [&](int i) { return (horizontal ? decoder.PixelAt(i, along) : decoder.PixelAt(along, i)) != 0; };
  const int last = (horizontal ? decoder.width : decoder.height) - 1;
  int first = at;
  while (first > 0 && dark(first - 1)) --first;
  // A run that reaches the image border has no visible end there, so that side is cut back to the
  // starting pixel.
  if (first == 0 && dark(0)) first = at;
  int end = at + 1;
  while (end <= last && dark(end)) ++end;
  if (end > last) end = at;
  // Dark pixels 10 to 12 give first = 10 and end = 13, hence 11.5.
  return static_cast<float>(first) + static_cast<float>(end - first) / 2.0f;
}

PointF Refine(const CQrDecoder& decoder, PointF p) {
  for (int pass = 0; pass < kRefinementPasses; ++pass) {
    p.x = RunMiddle(decoder, RoundHalf(p.y), RoundHalf(p.x), true);
    // Uses the x just corrected; the second pass then repeats both axes from the better point.
    p.y = RunMiddle(decoder, RoundHalf(p.x), RoundHalf(p.y), false);
  }
  return p;
}

}  // namespace

bool IsAlignmentCentre(const CQrDecoder& decoder, PointF q) {
  if (!DarkAt(decoder, q)) return false;
  const PointF sx = decoder.sampling.sx;
  const PointF sy = decoder.sampling.sy;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (i == 0 && j == 0) continue;
      const PointF v = static_cast<float>(i) * sx + static_cast<float>(j) * sy;
      // One direction dark at all three distances rejects the point, so each of the eight must
      // show light at least once.
      if (DarkAt(decoder, q + v) && DarkAt(decoder, q + 1.2f * v) && DarkAt(decoder, q + 0.8f * v)) return false;
    }
  }
  return true;
}

PointF LocateAlignment(const CQrDecoder& decoder, PointF predicted) {
  if (DarkAt(decoder, predicted)) {
    // A dark prediction that fails the test is returned unchanged, without a search.
    return IsAlignmentCentre(decoder, predicted) ? Refine(decoder, predicted) : predicted;
  }
  const PointF sx = decoder.sampling.sx;
  const PointF sy = decoder.sampling.sy;
  for (int a = -kSearchReach; a <= kSearchReach; ++a) {
    for (int b = -kSearchReach; b <= kSearchReach; ++b) {
      if (a == 0 && b == 0) continue;
      // Offsets reach 1.5 modules along each vector. The scan starts at the most negative ones, so
      // the first hit need not be the nearest.
      const PointF q = predicted + (static_cast<float>(a) * sx + static_cast<float>(b) * sy) / 2.0f;
      if (IsAlignmentCentre(decoder, q)) return Refine(decoder, q);
    }
  }
  return predicted;
}

}  // namespace editor_decoder
