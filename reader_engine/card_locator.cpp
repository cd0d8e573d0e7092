/*
 * Turns labelled blobs into a decoded card code. DecodeCardCodeFrame takes the four-bar candidates
 * in turn; LocateCandidate finds the spot, then markers A and B, the dimension, and last the
 * markers D, E and C, each step building on labels the earlier ones stored. The candidate lives in
 * the card-locator records, where SampleCard reads it again, so it must be complete before
 * sampling. The steps also reorder and refine corner points inside the blob records themselves. A
 * candidate that fails at any step gives way to the next one.
 */
#include "reader_engine/card_locator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "reader_engine/card_bar_quads.h"
#include "reader_engine/card_blob_search.h"
#include "reader_engine/card_candidate.h"
#include "reader_engine/card_code_decoder.h"
#include "reader_engine/card_geometry.h"
#include "reader_engine/contour_analysis.h"
#include "reader_engine/contour_tracing.h"
#include "reader_engine/image_probe.h"
#include "reader_engine/line_walk.h"
#include "reader_engine/qr_finder_corners.h"
#include "reader_engine/qr_sampler.h"

namespace reader_engine {
namespace {

constexpr int kMaxLabel = 253;
constexpr int kMinBarsWithoutSpots = 6;
constexpr int kEndMarkerRadius = 1;
constexpr int kCornerMarkerRadius = 7;
constexpr int kMarkerCRadius = 3;
constexpr std::int32_t kCornerMarkerMinClass = 2;
constexpr int kDimensionWalkMargin = 2;

using namespace card_geometry;

// value x numerator / denominator rounded half away from zero; denominator > 0.
std::int32_t RoundScaled(std::int32_t value, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{value} * numerator;
  // Doubling before the division rounds halves away from zero: -5 x 1 / 2 gives (10 + 2) / 4 = 3,
  // hence -3.
  const std::int64_t magnitude = (std::llabs(product) * 2 + denominator) / (2 * denominator);
  return static_cast<std::int32_t>(product < 0 ? -magnitude : magnitude);
}

// Points 1 and 2 of a bar: end point 1 becomes the one farther from the spot.
void PutFarEndFirst(const EngineWorkArea& area, int label, ContourPoint spot) {
  // The swap changes the blob record itself. Later steps rely on it: corners[0] is the end away
  // from the spot, corners[1] the end towards it.
  ContourPoint* ends = area.blob(label).corners;
  if (SquaredLength(Sub(ends[0], spot)) < SquaredLength(Sub(ends[1], spot))) std::swap(ends[0], ends[1]);
}

struct Quad {
  int p1, p2, q1, q2;
};

bool Distinct(const Quad& quad) {
  return quad.p1 != quad.p2 && quad.p1 != quad.q1 && quad.p1 != quad.q2 && quad.p2 != quad.q1 && quad.p2 != quad.q2 &&
         quad.q1 != quad.q2;
}

bool IsOneOfBars(const CardCandidate& c, int label) {
  return label == c.bar1 || label == c.bar2 || label == c.bar3 || label == c.bar4;
}

// Step a: the spot beyond one pair, scored by its distance from where it is expected and by how
// evenly it lies between that pair's bars. Returns the spot's label and whether pair p is near it.
bool FindSpot(const EngineWorkArea& area, const Quad& quad, int& spot, bool& pNearSpot) {
  const ContourPoint p1 = area.centroid(quad.p1);
  const ContourPoint p2 = area.centroid(quad.p2);
  const ContourPoint q1 = area.centroid(quad.q1);
  const ContourPoint q2 = area.centroid(quad.q2);
  // A spot needs at least twice as many contour points as the smaller bar spacing has pixels,
  // which keeps out small compact blobs.
  const std::int32_t minPoints = 2 * std::min(Length(Sub(p1, p2)), Length(Sub(q1, q2)));
  const ContourPoint m = Half(Add(p1, p2));
  const ContourPoint n = Half(Add(q1, q2));
  // The spot is expected half the distance between the pairs beyond one of them: with midpoints at
  // x = 100 and x = 40 the two places are x = 130 and x = 10.
  const ContourPoint expectedBesideP = Add(m, Half(Sub(m, n)));
  const ContourPoint expectedBesideQ = Add(n, Half(Sub(n, m)));
  auto score = [](ContourPoint blob, ContourPoint expected, ContourPoint end1, ContourPoint end2) {
    return Length(Sub(blob, expected)) + std::abs(Length(Sub(blob, end1)) - Length(Sub(blob, end2)));
  };
  std::int32_t best = INT32_MAX;
  spot = 0;
  for (int label = 1; label < area.header->blobCount && label < kBlobTableSize; ++label) {
    const BlobRecord& blob = area.blob(label);
    if (!IsCompactClass(blob.shapeClass) || blob.pointCount < minPoints) continue;
    const ContourPoint c = area.centroid(label);
    const std::int32_t besideP = score(c, expectedBesideP, p1, p2);
    const std::int32_t besideQ = score(c, expectedBesideQ, q1, q2);
    // Both sides compete for one best score, so the winning blob also settles which pair is the
    // near one. pNearSpot is written just when a spot is, so the caller has to initialise it.
    if (besideP < best) {
      best = besideP;
      spot = label;
      pNearSpot = true;
    }
    if (besideQ < best) {
      best = besideQ;
      spot = label;
      pNearSpot = false;
    }
  }
  return spot != 0;
}

// Of several searches the blob with the most contour points wins, the first on a tie; a blob
// found again by a later search counts as found by that one.
struct BestFind {
  int label = 0;
  int search = -1;
  void Offer(const EngineWorkArea& area, int found, int searchIndex) {
    if (found == 0) return;
    if (found == label) {
      search = searchIndex;
    } else if (label == 0 || area.blob(found).pointCount > area.blob(label).pointCount) {
      label = found;
      search = searchIndex;
    }
  }
};

// Step b: marker A beside the pair (x1, x2) away from the spot; orders bars 1 and 2.
bool FindMarkerA(const EngineWorkArea& area, int x1, int x2, CardCandidate& c) {
  // One bar spacing. Added to or subtracted from a bar's far end it leads either past the pair or
  // onto the other bar, which is why each search excludes the other bar's label.
  const ContourPoint v = Sub(area.centroid(x1), area.centroid(x2));
  const ContourPoint end1 = area.blob(x1).corners[0];
  const ContourPoint end2 = area.blob(x2).corners[0];
  BestFind best;
  best.Offer(area, FindBlobNear(area, Add(end1, v), x2, kEndMarkerRadius, kAnyClass), 0);
  best.Offer(area, FindBlobNear(area, Sub(end1, v), x2, kEndMarkerRadius, kAnyClass), 1);
  best.Offer(area, FindBlobNear(area, Add(end2, v), x1, kEndMarkerRadius, kAnyClass), 2);
  best.Offer(area, FindBlobNear(area, Sub(end2, v), x1, kEndMarkerRadius, kAnyClass), 3);
  if (best.label == 0) return false;
  // Searches 2 and 3 started from x2. The bar whose end led to the marker becomes bar 2, the one
  // beside A.
  const bool besideX2 = best.search >= 2;
  c.bar1 = besideX2 ? x1 : x2;
  c.bar2 = besideX2 ? x2 : x1;
  c.markerA = best.label;
  return true;
}

// Step c: marker B beside the spot, past the pair (y1, y2); orders bars 3 and 4.
bool FindMarkerB(const EngineWorkArea& area, int y1, int y2, CardCandidate& c) {
  const ContourPoint spot = area.centroid(c.spot);
  const ContourPoint ends = Add(area.blob(y1).corners[1], area.blob(y2).corners[1]);
  // The middle of the two bar ends nearest the spot, valid once PutFarEndFirst has ordered them.
  const ContourPoint k{ends.x / 2, ends.y / 2};
  // Moves a third of the way further out: with k at x = 60 and the spot at x = 90 the search line
  // runs through x = 100.
  const ContourPoint pushed = Add(spot, Divide(Sub(spot, k), 3));
  // One and a half bar spacings to either side, so 30 pixels for bars 20 apart.
  const ContourPoint offset = Divide(Scale(Sub(area.centroid(y1), area.centroid(y2)), 3), 2);
  BestFind best;
  best.Offer(area, FindBlobNear(area, Add(pushed, offset), 0, kEndMarkerRadius, kAnyClass), 0);
  best.Offer(area, FindBlobNear(area, Sub(pushed, offset), 0, kEndMarkerRadius, kAnyClass), 1);
  if (best.label == 0) return false;
  // Search 1 went towards y2, so y2 is then the bar on B's side and becomes bar 4; search 0 makes
  // it y1.
  c.bar3 = best.search == 1 ? y1 : y2;
  c.bar4 = best.search == 1 ? y2 : y1;
  c.markerB = best.label;
  return !IsOneOfBars(c, c.markerB);
}

// Step d: the modules along the left column, counted as the changes between B and A.
int MeasureCardDimension(const EngineWorkArea& area, const CardCandidate& c) {
  const ContourPoint from = area.centroid(c.markerB);
  const ContourPoint to = area.centroid(c.markerA);
  if (!InsideMargin(area, to, kDimensionWalkMargin)) return 0;
  int changes = 0;
  // Starting from light makes a dark first point count as a change, so the count is of modules and
  // not of the borders between them: 13 alternating runs from B to A give 13.
  int previous = kLightPixel;
  const bool clear = WalkInnerPoints(from, to, [&](ContourPoint p) {
    const int value = ProbePixel(area, p.x, p.y);
    // Meeting a frame bar means the line does not follow the symbol's left column, and the
    // candidate is dropped.
    if (IsOneOfBars(c, value)) return false;
    if (value != previous) ++changes;
    previous = value;
    return true;
  });
  return clear ? SnapCardSize(changes) : 0;
}

// Step e: markers D, E and C from the frame's geometry; may re-estimate the dimension.
bool FindCornerMarkers(const EngineWorkArea& area, CardCandidate& c) {
  const ContourPoint s = area.centroid(c.bar4);
  const ContourPoint t = area.centroid(c.bar2);
  const ContourPoint r = area.centroid(c.bar3);
  const ContourPoint a = area.centroid(c.markerA);
  const ContourPoint b = area.centroid(c.markerB);
  int n = c.dimension;
  int e = (n - 3) >> 1;
  int h = (n >> 1) - 1;
  const std::int64_t m = Length(Scale(Sub(s, r), h));
  const std::int64_t ab = Length(Sub(a, b));
  // m is a divisor below, and without a distance between A and B there is no left column.
  if (m == 0 || ab == 0) return false;
  if (m * (e + 3) < e * ab) {
    // Computes 2 x e x ab / m, rounded, taking two modules for each bar spacing m / e. For n = 13,
    // e = 5, m = 50 and ab = 100, the test 400 < 500 holds and the estimate is 20, which snaps to
    // 23 with e = h = 10.
    n = SnapCardSize(static_cast<int>(((e * ab * 2048) / m + 512) >> 10));
    if (n == 0) return false;
    e = h = (n >> 1) - 1;
    c.dimension = n;
  }
  // The share of the way from bar 2 to bar 4 that D is expected to lie beyond B. The smallest
  // size, 13, makes e 5, so it is not zero.
  const ContourPoint f = Divide(Sub(s, t), e);
  const ContourPoint spot = area.centroid(c.spot);
  // From B the search goes on in the direction from bar 3 to bar 4 for h bar spacings, to the far
  // side of the symbol.
  c.markerD = FindBlobNear(area, Add(Add(b, f), Scale(Sub(s, r), h)), 0, kCornerMarkerRadius, kCornerMarkerMinClass);
  if (c.markerD == 0) return false;
  PutFarEndFirst(area, c.markerD, spot);
  ContourPoint& dEnd = area.blob(c.markerD).corners[0];
  // Written through the reference into D's record, because SampleCard takes this corner, and not
  // D's centroid, as the fourth point of its quad.
  dEnd = RefineCorner(area, dEnd);
  c.markerE =
      FindBlobNear(area, Add(dEnd, Divide(Sub(a, b), 2)), c.markerD, kCornerMarkerRadius, kCornerMarkerMinClass);
  if (c.markerE == 0) return false;
  PutFarEndFirst(area, c.markerE, spot);
  const BlobRecord& markerE = area.blob(c.markerE);
  const ContourPoint along = Sub(markerE.corners[0], markerE.corners[1]);
  // This is 7, 11, 13, 15 and 21 for the five sizes, so it stays positive as RoundScaled requires.
  // For n = 13 and an E that is 70 pixels long, C is looked for 70 x 6 / 7 = 60 pixels from E's
  // centroid.
  const int divisor = n - 8 + (n < 23 ? 2 : 0);
  const ContourPoint predicted =
      Add(area.centroid(c.markerE), {RoundScaled(along.x, n >> 1, divisor), RoundScaled(along.y, n >> 1, divisor)});
  c.markerC = FindBlobNear(area, predicted, 0, kMarkerCRadius, kAnyClass);
  // Marker C may still be 0 here; CornersDistinct turns that down.
  return true;
}

// Step f: C and D are labels of their own.
bool CornersDistinct(const CardCandidate& c) {
  auto label = [](int l) { return l >= 1 && l <= kMaxLabel; };
  return label(c.markerC) && label(c.markerD) && c.markerC != c.markerD && c.markerC != c.markerA &&
         c.markerC != c.markerB && c.markerD != c.markerA && c.markerD != c.markerB && !IsOneOfBars(c, c.markerC) &&
         !IsOneOfBars(c, c.markerD);
}

bool LocateCandidate(const EngineWorkArea& area, const Quad& quad, CardCandidate& c) {
  bool pNearSpot = false;
  if (!FindSpot(area, quad, c.spot, pNearSpot)) return false;
  const ContourPoint spot = area.centroid(c.spot);
  for (int bar : {quad.p1, quad.p2, quad.q1, quad.q2}) PutFarEndFirst(area, bar, spot);
  const Quad far = pNearSpot ? Quad{quad.q1, quad.q2, quad.p1, quad.p2} : quad;
  if (!FindMarkerA(area, far.p1, far.p2, c)) return false;
  // Provisional order, set so that the test of marker A covers all four bars; FindMarkerB then
  // puts bars 3 and 4 in their final order.
  c.bar3 = far.q1;
  c.bar4 = far.q2;
  if (IsOneOfBars(c, c.markerA)) return false;
  if (!FindMarkerB(area, far.q1, far.q2, c)) return false;
  c.dimension = MeasureCardDimension(area, c);
  if (c.dimension == 0) return false;
  return FindCornerMarkers(area, c) && CornersDistinct(c);
}

// The content type becomes the raw type as it stands, which the classifier reads by these names.
constexpr bool SameNumber(RawType raw, card_code::CardContentType card) { return std::uint32_t{raw} == card; }
static_assert(SameNumber(kRawPersonCard, card_code::kCardTypeBytesAndDigits) &&
              SameNumber(kRawCompanyCard, card_code::kCardTypeBusinessCard) &&
              SameNumber(kRawText, card_code::kCardTypeBytes));

// Steps h and i: decode the sampled matrix; on failure re-sample shifted by one pixel in each
// direction in turn.
bool DecodeSampled(const EngineWorkArea& area, CardCandidate& c, std::string_view textAlphabet) {
  std::uint32_t type = 0;
  auto decode = [&] {
    // Clears what a failed attempt may have left before the next one writes.
    ClearEngineResult(area);
    const bool decoded = DecodeCardCode(c.dimension, type, area.moduleMatrix, *area.result, textAlphabet);
    c.contentType = static_cast<std::int32_t>(type);
    if (decoded) area.result->rawType = type;
    return decoded;
  };
  area.header->symbologyHint = kHintCardCode;
  if (decode()) return true;
  for (ContourPoint step : kDirectionSteps) {
    // The steps are x, y points while SampleCard takes dy first. A shift that pushes a corner out
    // of the image, or that samples no dark module, is skipped without decoding.
    if (SampleCard(area, step.y, step.x) != 0 && decode()) return true;
  }
  return false;
}

}  // namespace

int SampleCard(const EngineWorkArea& area, int dy, int dx) {
  const CardCandidate& c = CardLocator(area).candidate;
  const ContourPoint shift{dx, dy};
  const QuadCorners corners{.p00 = Add(area.centroid(c.markerA), shift),
                            .pn0 = Add(area.centroid(c.markerC), shift),
                            .p0n = Add(area.centroid(c.markerB), shift),
                            .pnn = Add(area.blob(c.markerD).corners[0], shift)};
  for (ContourPoint p : {corners.p00, corners.pn0, corners.p0n, corners.pnn}) {
    if (!InsideMargin(area, p, 1)) return 0;
  }
  // Done after the corner test, so a refused shift leaves the previous matrix as it was. Clearing
  // removes modules of an earlier candidate, which may have been larger.
  std::fill(area.moduleMatrix.begin(), area.moduleMatrix.end(), std::uint8_t{0});
  return SampleQuad(area, corners, c.dimension - 1);
}

bool DecodeCardCodeFrame(const EngineWorkArea& area, std::string_view textAlphabet) {
  area.header->symbologyHint = kHintNone;
  if (area.header->barCount <= 3) return false;
  const BarAndSpotCounts counts = ListBarsAndSpots(area);
  const int quads = FindBarQuads(area, counts.bars);
  // Fewer than four spots are tolerated when there are at least six bars.
  if (quads == 0 || (counts.spots < 4 && counts.bars < kMinBarsWithoutSpots)) return false;
  CardLocatorRecords& records = CardLocator(area);
  for (int i = 0; i < quads; ++i) {
    const BarQuad& bars = records.quads[i];
    const Quad quad{bars.p1, bars.p2, bars.q1, bars.q2};
    if (!Distinct(quad)) continue;
    CardCandidate& c = records.candidate;
    // c refers to the shared record that SampleCard reads, so it is reset in place; otherwise
    // labels of the previous candidate would remain.
    c = CardCandidate{};
    if (!LocateCandidate(area, quad, c)) continue;
    if (SampleCard(area, 0, 0) == 0) continue;
    if (DecodeSampled(area, c, textAlphabet)) return true;
  }
  return false;
}

}  // namespace reader_engine
