/*
 * Finds a QR Code symbol among the labelled blobs by geometry alone. Concentric blob pairs give
 * three finders, their distances give the corner finder and the dimension, and the fourth corner
 * follows from the alignment pattern or, at dimension 21, from an estimate. The far and near
 * corner modules are written into the blob records, where the cross-check reads the near ones and
 * the sampler the far ones. Locating must therefore succeed before either of them is used.
 */
#include "reader_lite/engine/lite_qr_locator.h"

#include <cstdlib>
#include <utility>

#include "reader_engine/contour_analysis.h"

namespace reader_lite {
namespace {

using reader_engine::BlobRecord;
using reader_engine::ContourPoint;

constexpr int kMinCandidatePoints = 9;
constexpr int kMaxCandidates = 512;
constexpr int kPairDistance = 3;        // ring and core centroids lie closer than this
constexpr int kCornerLegTolerance = 4;  // legs closer than this: the middle pair is the corner

int Distance(ContourPoint p, ContourPoint q) {
  const std::int64_t dx = p.x - q.x;
  const std::int64_t dy = p.y - q.y;
  return reader_engine::IntegerSqrt(dx * dx + dy * dy);
}

// ((numerator * 1024) / denominator + 512) >> 10 per coordinate, the division truncating.
std::int32_t ScaledRound(std::int64_t numerator, std::int64_t denominator) {
  // Halves round upwards for both signs: 5 / 2 gives 3 and -5 / 2 gives -2. The denominator must
  // not be zero.
  return static_cast<std::int32_t>(((numerator * 1024) / denominator + 512) >> 10);
}

// Takes `modules` modules' worth of a vector that is `span` modules long: 3 modules of (140, 0)
// spanning 14 are (30, 0).
ContourPoint Offset(ContourPoint vector, std::int64_t modules, std::int64_t span) {
  return {ScaledRound(modules * vector.x, span), ScaledRound(modules * vector.y, span)};
}

ContourPoint Plus(ContourPoint p, ContourPoint q) { return {p.x + q.x, p.y + q.y}; }
ContourPoint Minus(ContourPoint p, ContourPoint q) { return {p.x - q.x, p.y - q.y}; }

// The alignment blob nearest the expected position: class 0 or 1, at most half the corner
// finder's contour points. 0 when there is none.
int FindAlignmentBlob(const LiteEngineContext& context, ContourPoint expected, int cornerPoints) {
  // Larger than the image diagonal, so the first eligible blob inside the image is accepted. At
  // equal distances the lower label stays.
  int best = context.workingWidth + context.workingHeight;
  int found = 0;
  for (int label = 1; label < context.header.blobCount && label < kLiteBlobRecords; ++label) {
    const BlobRecord& record = context.blob(label);
    if (record.shapeClass != reader_engine::kShapeUnclassified && record.shapeClass != reader_engine::kShapeCompact) {
      continue;
    }
    if (2 * record.pointCount > cornerPoints) continue;
    const int distance = Distance(record.centroid(), expected);
    if (distance < best) {
      best = distance;
      found = label;
    }
  }
  return found;
}

// B and C exchanged when they would give a mirrored matrix, judged against the alignment centre.
bool MirroredAgainstAlignment(ContourPoint a, ContourPoint b, ContourPoint c, ContourPoint p) {
  // Picks the finder that should lie level with A and checks that it is on A's side of the
  // alignment centre. With A at (50, 50) and the centre at (150, 150) that is C: at y = 45 the
  // order is right, at y = 160 B and C are exchanged.
  if (a.y > p.y) {
    const ContourPoint x = a.x < p.x ? b : c;
    return x.y < p.y;
  }
  const ContourPoint x = a.x < p.x ? c : b;
  return x.y > p.y;
}

// Version 1 has no alignment pattern. The sampler puts C to the right of A and B below it, so C
// must lie a quarter turn anticlockwise from B as seen from A (y down): the cross product of
// A->C and A->B is positive for a symbol seen from the front at any rotation.
bool MirroredByTurn(ContourPoint a, ContourPoint b, ContourPoint c) {
  // An upright symbol with A (0, 0), C (100, 0) and B (0, 100) gives +10000; exchanging B and C
  // gives -10000. The products are formed in 64 bits.
  const std::int64_t cross =
      static_cast<std::int64_t>(c.x - a.x) * (b.y - a.y) - static_cast<std::int64_t>(c.y - a.y) * (b.x - a.x);
  return cross < 0;
}

}  // namespace

bool FindFinderPairs(const LiteEngineContext& context, std::array<int, 3>& outer) {
  std::array<int, kMaxCandidates> candidates{};
  int count = 0;
  for (int label = 1; label < context.header.blobCount && label < kLiteBlobRecords && count < kMaxCandidates; ++label) {
    const BlobRecord& record = context.blob(label);
    if (record.shapeClass == reader_engine::kShapeCompact && record.pointCount >= kMinCandidatePoints) {
      candidates[static_cast<std::size_t>(count++)] = label;
    }
  }
  // Returns the index of the nearest other candidate, or -1 when even that one is three pixels
  // away or more.
  auto partnerOf = [&](int index) {
    const ContourPoint centre = context.blob(candidates[static_cast<std::size_t>(index)]).centroid();
    int partner = -1;
    int nearest = 0;
    for (int other = 0; other < count; ++other) {
      if (other == index) continue;
      const int distance = Distance(centre, context.blob(candidates[static_cast<std::size_t>(other)]).centroid());
      if (partner < 0 || distance < nearest) {
        partner = other;
        nearest = distance;
      }
    }
    return (partner >= 0 && nearest < kPairDistance) ? partner : -1;
  };
  int pairs = 0;
  for (int i = 0; i < count; ++i) {
    const int partner = partnerOf(i);
    // The choice must be mutual, so a third blob close to a pair cannot attach itself to one of
    // its members.
    if (partner < 0 || partnerOf(partner) != i) continue;
    const int label = candidates[static_cast<std::size_t>(i)];
    // A pair is met once from each side; the member with fewer contour points is the core and is
    // dropped here.
    if (context.blob(label).pointCount < context.blob(candidates[static_cast<std::size_t>(partner)]).pointCount)
      continue;
    if (pairs == 3) return false;
    outer[static_cast<std::size_t>(pairs++)] = label;
  }
  return pairs == 3;
}

CornerChoice ChooseCornerFinder(const LiteEngineContext& context, const std::array<int, 3>& outer) {
  const ContourPoint p0 = context.blob(outer[0]).centroid();
  const ContourPoint p1 = context.blob(outer[1]).centroid();
  const ContourPoint p2 = context.blob(outer[2]).centroid();
  // The distance from p0 to p2 is not measured. When the two measured ones differ, the longer is
  // taken as the diagonal and the finder off it as the corner: (50, 50), (190, 50), (50, 190) give
  // 140 and about 198, so p0 is the corner and the leg is 140.
  const int e = Distance(p0, p1);
  const int m = Distance(p1, p2);
  if (std::abs(e - m) < kCornerLegTolerance) return {outer[1], outer[0], outer[2], e};
  if (e < m) return {outer[0], outer[2], outer[1], e};
  return {outer[2], outer[1], outer[0], m};
}

int SnapDimension(int estimate) {
  if (estimate < 18) return 0;
  if (estimate <= 21) return 21;
  // Adding 2 before the truncating division does the rounding: 22 gives 21, while 23 gives 25.
  return 21 + 4 * ((estimate - 21 + 2) / 4);
}

// The geometry and the records' corners are written before the last plausibility checks, so they
// mean something only when this returns true.
bool LocateLiteQrCode(LiteEngineContext& context, LiteQrGeometry& geometry) {
  std::array<int, 3> outer{};
  if (!FindFinderPairs(context, outer)) return false;
  const CornerChoice corner = ChooseCornerFinder(context, outer);
  BlobRecord& recordA = context.blob(corner.a);
  if (recordA.crossLength <= 0) return false;
  // Finder centres are n - 7 modules apart and the ring is 7 modules wide. A leg of 140 with a
  // cross length of 70 gives 14 + 7 = 21.
  const int n = SnapDimension(7 * corner.leg / recordA.crossLength + 7);
  if (n == 0 || n > kLiteMatrixStride) return false;

  const ContourPoint a = recordA.centroid();
  ContourPoint b = context.blob(corner.b).centroid();
  ContourPoint c = context.blob(corner.c).centroid();
  // Three modules along both axes, from a finder centre to its outermost module, pointing away
  // from the symbol. For A (50, 50), B (50, 190), C (190, 50) and n = 21 it is (-30, -30), which
  // puts the expected alignment centre at (160, 160).
  const ContourPoint f = Offset(Minus(Minus(Plus(a, a), b), c), 3, n - 7);
  const ContourPoint expected = Plus(Minus(Plus(b, c), a), f);
  ContourPoint alignment = expected;
  bool mirrored = false;
  if (n > 21) {
    const int label = FindAlignmentBlob(context, expected, recordA.pointCount);
    if (label < 1 || label > kLiteMaxLabel) return false;
    alignment = context.blob(label).centroid();
    mirrored = MirroredAgainstAlignment(a, b, c, alignment);
  } else {
    mirrored = MirroredByTurn(a, b, c);
  }
  // The alignment centre is n - 10 modules from A's centre on each axis and the last module 6
  // further. In the same example 110 * 6 / 11 = 60 leads to (220, 220).
  const ContourPoint d = Plus(alignment, Offset(Minus(alignment, a), 6, n - 10));
  if (!context.contains(d, 3)) return false;

  geometry.a = corner.a;
  geometry.b = mirrored ? corner.c : corner.b;
  geometry.c = mirrored ? corner.b : corner.c;
  // The centroids must follow the labels, because the offset g below is built from b - c.
  if (mirrored) std::swap(b, c);
  geometry.dimension = n;
  geometry.fourthCorner = d;

  BlobRecord& recordB = context.blob(geometry.b);
  BlobRecord& recordC = context.blob(geometry.c);
  const int countA = recordA.pointCount;
  // Finders of one symbol have similar outlines: with 80 points on A, the two differences together
  // may reach 20.
  if (4 * (std::abs(countA - recordB.pointCount) + std::abs(countA - recordC.pointCount)) > countA) return false;
  const ContourPoint g = Offset(Minus(b, c), 3, n - 7);
  recordA.corners[kFarCorner] = Plus(a, f);
  recordA.corners[kNearCorner] = Minus(a, f);
  recordB.corners[kFarCorner] = Plus(b, g);
  recordB.corners[kNearCorner] = Minus(b, g);
  recordC.corners[kFarCorner] = Minus(c, g);
  recordC.corners[kNearCorner] = Plus(c, g);
  for (const BlobRecord* record : {&recordA, &recordB, &recordC}) {
    const ContourPoint far = record->corners[kFarCorner];
    const ContourPoint near = record->corners[kNearCorner];
    if (far.x < 2 || far.y < 2) return false;
    if (near.x + 3 > context.workingWidth || near.y + 3 > context.workingHeight) return false;
  }
  const int nearSkew = std::abs(Distance(recordB.corners[kNearCorner], recordA.corners[kNearCorner]) -
                                Distance(recordC.corners[kNearCorner], recordA.corners[kNearCorner]));
  const int farSkew = std::abs(Distance(recordB.corners[kFarCorner], recordA.corners[kFarCorner]) -
                               Distance(recordC.corners[kFarCorner], recordA.corners[kFarCorner]));
  // Both legs from A should be equally long, between the near corners as well as the far ones.
  // With 80 points on A the two deviations may add up to 20 pixels.
  return nearSkew + farSkew <= (countA >> 2);
}

int CrossCheckDimension(const LiteEngineContext& context, const LiteQrGeometry& geometry) {
  const BlobRecord& recordA = context.blob(geometry.a);
  auto legEstimate = [&](int other) {
    const BlobRecord& record = context.blob(other);
    const int nearLeg = Distance(recordA.corners[kNearCorner], record.corners[kNearCorner]);
    const int centreLeg = Distance(recordA.centroid(), record.centroid());
    // A value above the stride makes the test below reject the symbol, and the division by zero is
    // avoided.
    if (centreLeg - nearLeg <= 0) return kLiteMatrixStride + 1;
    // Near corners are 6 modules closer together than the centres, so that difference gives the
    // module size. A near leg of 80 and a centre leg of 140 give 8 + 12 = 20, which snaps to 21.
    return ((6144 * nearLeg) / (centreLeg - nearLeg) >> 10) + 12;
  };
  const int n = geometry.dimension;
  const int e1 = legEstimate(geometry.b);
  const int e2 = legEstimate(geometry.c);
  if (n > kLiteMatrixStride || e1 > kLiteMatrixStride || e2 > kLiteMatrixStride) return 0;
  if (e1 == n && e2 == n) return n;
  const int s1 = SnapDimension(e1);
  const int s2 = SnapDimension(e2);
  // One agreeing leg is enough; the other only has to snap to a size that fits the matrix.
  if (s1 <= kLiteMatrixStride && s2 <= kLiteMatrixStride && (s1 == n || s2 == n)) return n;
  return 0;
}

}  // namespace reader_lite
