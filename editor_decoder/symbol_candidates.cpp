#include "editor_decoder/symbol_candidates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include "editor_decoder/finder_geometry.h"
#include "editor_decoder/finder_scan.h"
#include "editor_decoder/format_version_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/timing_lines.h"

namespace editor_decoder {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kMaxEstimate = 44;
constexpr int kSmallVersion = 6;  // estimates up to here must agree exactly
// Candidates up to here are sampled with the corner jitter, so a false one costs many tries: they
// are first tested on their timing lines, which run short and straight enough to follow.
constexpr int kLastJitterVersion = 6;
constexpr int kEstimateSpread = 4;                 // larger ones may differ by this much
constexpr float kMinOrientationSine = 0.8660254f;  // c2 between 60 and 120 degrees from c1
constexpr float kMaxDistanceRatio = 2.0f;
constexpr float kOnTheWay = 1.0f;     // modules aside from the line of the two centres
constexpr float kFinderReach = 7.0f;  // a finder and its separator, from its centre

PointF CentreOf(const CQrDecoder& decoder, int index) {
  const FinderCandidate& f = decoder.finders[static_cast<std::size_t>(index)];
  return {f.x, f.y};
}

// Outer boundary points of two finders on the axis through their centres.
struct AxisMeasure {
  float angle = 0;
  PointF nearBack, nearFront;  // of the first finder, away from and towards the second
  PointF farBack, farFront;    // of the second finder
  float distance = 0;
  int estimate = 0;
};

// More finder candidates than a picture of a few symbols holds: finder-like texture, where the
// geometry rules out the pairs and triples that enclose other finders. Pictures of symbols keep
// every pairing, since a large symbol's data can hold a false finder candidate.
constexpr int kMostFindersOfSymbols = 8;
constexpr int kLastVersionWithoutFalseFinders = 10;

bool IsTexture(const CQrDecoder& decoder) { return decoder.finderCount > kMostFindersOfSymbols; }

// Whether another finder candidate lies inside the parallelogram of the triple's centres, clear
// of its corners: no finder of a symbol lies inside another symbol.
bool FinderInside(const CQrDecoder& decoder, int c0, int c1, int c2) {
  constexpr float kCornerClearance = 0.2f;  // of the sides, around each corner
  const PointF a = CentreOf(decoder, c0);
  const PointF u = CentreOf(decoder, c1) - a;
  const PointF v = CentreOf(decoder, c2) - a;
  const float det = u.x * v.y - u.y * v.x;
  if (!(std::fabs(det) > 0)) return false;
  for (int i = 0; i < decoder.finderCount; ++i) {
    if (i == c0 || i == c1 || i == c2) continue;
    const PointF d = CentreOf(decoder, i) - a;
    const float s = (d.x * v.y - d.y * v.x) / det;
    const float t = (u.x * d.y - u.y * d.x) / det;
    if (s < 0 || t < 0 || s > 1 || t > 1) continue;
    const bool nearCorner = (std::min(s, 1 - s) < kCornerClearance) && (std::min(t, 1 - t) < kCornerClearance);
    if (!nearCorner) return true;
  }
  return false;
}

// Whether another finder candidate lies on the way from one finder to the other, clear of both:
// the two cannot be finders of one symbol, whose finders see only data and timing modules
// between them.
bool FinderBetween(const CQrDecoder& decoder, int first, int second, float module) {
  const PointF a = CentreOf(decoder, first);
  const PointF axis = CentreOf(decoder, second) - a;
  const float length = std::hypot(axis.x, axis.y);
  if (!(length > 0)) return false;
  const PointF unit = axis / length;
  const float clear = kFinderReach * module;
  for (int i = 0; i < decoder.finderCount; ++i) {
    if (i == first || i == second) continue;
    const PointF d = CentreOf(decoder, i) - a;
    const float along = d.x * unit.x + d.y * unit.y;
    const float aside = std::fabs(d.x * unit.y - d.y * unit.x);
    if (along > clear && along < length - clear && aside < kOnTheWay * module) return true;
  }
  return false;
}

bool MeasureAxis(const CQrDecoder& decoder, int first, int second, AxisMeasure& m) {
  const PointF a = CentreOf(decoder, first);
  const PointF b = CentreOf(decoder, second);
  m.angle = RayAngle(a, b);
  if (!FinderEdge(decoder, a, m.angle + kPi, m.nearBack) || !FinderEdge(decoder, a, m.angle, m.nearFront) ||
      !FinderEdge(decoder, b, m.angle + kPi, m.farBack) || !FinderEdge(decoder, b, m.angle, m.farFront)) {
    return false;
  }
  m.distance = Distance(a, b);
  const float module = (Distance(m.nearBack, m.nearFront) + Distance(m.farBack, m.farFront)) / 14.0f;
  m.estimate = EstimateVersion(m.distance, module);
  return m.estimate >= 0 && m.estimate <= kMaxEstimate &&
         !(IsTexture(decoder) && FinderBetween(decoder, first, second, module));
}

// Every triple asks for the measures of its two pairs, and each ordered pair of finders is part
// of many triples: each pair is measured once per search, when first asked for.
class PairMeasures {
 public:
  explicit PairMeasures(int finderCount) : count_(static_cast<std::size_t>(finderCount)), entries_(count_ * count_) {}

  // The measure of the pair, or null when MeasureAxis rejects it.
  const AxisMeasure* Of(const CQrDecoder& decoder, int first, int second) {
    Entry& e = entries_[static_cast<std::size_t>(first) * count_ + static_cast<std::size_t>(second)];
    if (!e.measured) {
      e.accepted = MeasureAxis(decoder, first, second, e.measure);
      e.measured = true;
    }
    return e.accepted ? &e.measure : nullptr;
  }

 private:
  struct Entry {
    bool measured = false;
    bool accepted = false;
    AxisMeasure measure;
  };
  std::size_t count_;
  std::vector<Entry> entries_;
};

// The outer corners of the three finders: four lines shared by two finders each (top, middle,
// left, inner left) and the traced outer edges of c1 and c2.
bool LocateCorners(const CQrDecoder& decoder, const AxisMeasure& across, const AxisMeasure& down, SymbolCandidate& s) {
  const PointF z1 = CentreOf(decoder, s.c1);
  const PointF z2 = CentreOf(decoder, s.c2);
  PointF a, d, sLeft, w;
  if (!FinderEdge(decoder, z1, down.angle + kPi, a) || !FinderEdge(decoder, z1, down.angle, d) ||
      !FinderEdge(decoder, z2, across.angle + kPi, sLeft) || !FinderEdge(decoder, z2, across.angle, w)) {
    return false;
  }
  const EdgeLine top{down.nearBack, a};
  const EdgeLine middle{down.nearFront, d};
  const EdgeLine left{across.nearBack, sLeft};
  const EdgeLine innerLeft{across.nearFront, w};

  FinderCorners& k0 = s.corners[0];
  FinderCorners& k1 = s.corners[1];
  FinderCorners& k2 = s.corners[2];
  EdgeLine e1, e2, e3, e4;
  return IntersectLines(top, left, k0[kTopLeft]) && IntersectLines(top, innerLeft, k0[kTopRight]) &&
         IntersectLines(middle, innerLeft, k0[kBottomRight]) && IntersectLines(middle, left, k0[kBottomLeft]) &&
         TraceEdgeLine(decoder, z1, across.farBack, e1) && IntersectLines(top, e1, k1[kTopLeft]) &&
         IntersectLines(middle, e1, k1[kBottomLeft]) && TraceEdgeLine(decoder, z1, across.farFront, e2) &&
         IntersectLines(top, e2, k1[kTopRight]) && IntersectLines(middle, e2, k1[kBottomRight]) &&
         TraceEdgeLine(decoder, z2, down.farBack, e3) && IntersectLines(left, e3, k2[kTopLeft]) &&
         IntersectLines(innerLeft, e3, k2[kTopRight]) && TraceEdgeLine(decoder, z2, down.farFront, e4) &&
         IntersectLines(left, e4, k2[kBottomLeft]) && IntersectLines(innerLeft, e4, k2[kBottomRight]);
}

// The sine of the turn from c1 to c2 as seen from c0, from the cross product: the angles'
// sine test below, without its trigonometry, for the many triples far from passing it. The
// margin keeps every triple near the bound for the test itself.
bool ClearlyOutsideRightAngle(PointF z0, PointF z1, PointF z2) {
  constexpr float kBound = kMinOrientationSine - 0.01f;
  const PointF a = z1 - z0;
  const PointF b = z2 - z0;
  const float cross = a.x * b.y - a.y * b.x;
  const float lengths = (a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y);  // squared
  if (!(lengths > 0)) return false;
  return cross <= 0 || cross * cross < kBound * kBound * lengths;
}

// Measures the triple c0, c1, c2 against the pair measure of c0 and c1 and appends it when its
// geometry, version and format information hold; true when a candidate was appended.
bool TryTriple(CQrDecoder& decoder, PairMeasures& pairs, const AxisMeasure& across, int c0, int c1, int c2) {
  if (ClearlyOutsideRightAngle(CentreOf(decoder, c0), CentreOf(decoder, c1), CentreOf(decoder, c2))) return false;
  const float downAngle = RayAngle(CentreOf(decoder, c0), CentreOf(decoder, c2));
  if (std::sin(across.angle - downAngle) < kMinOrientationSine) return false;
  const AxisMeasure* measured = pairs.Of(decoder, c0, c2);
  if (!measured) return false;
  const AxisMeasure& down = *measured;
  const float longer = std::max(across.distance, down.distance);
  const float shorter = std::min(across.distance, down.distance);
  if (longer > kMaxDistanceRatio * shorter) return false;
  int version = SettleVersion(across.estimate, down.estimate);
  if (version < 0) return false;
  // Only symbols up to version 10: a larger one's data can look like finders here and there.
  const bool fewDataModules = std::max(across.estimate, down.estimate) <= kLastVersionWithoutFalseFinders;
  if (fewDataModules && IsTexture(decoder) && FinderInside(decoder, c0, c1, c2)) return false;

  SymbolCandidate s;
  s.c0 = c0;
  s.c1 = c1;
  s.c2 = c2;
  if (!LocateCorners(decoder, across, down, s)) return false;
  if (version == 0 && !ReadVersionInfo(decoder, s, version)) {
    if (across.estimate != down.estimate || across.estimate > symbol::kMaxVersion) return false;
    version = across.estimate;
  }
  if (version <= kLastJitterVersion && !TimingLinesAlternate(decoder, s, version)) return false;
  s.version = version;
  FormatInfo format;
  if (!ReadFormatInfo(decoder, s, format)) return false;
  s.level = format.level;
  s.mask = format.mask;
  decoder.symbols.push_back(s);
  return true;
}

}  // namespace

int EstimateVersion(float distance, float module) {
  if (!(module > 0)) return -1;
  return RoundHalf((distance / module - 10.0f) * 0.25f);
}

int SettleVersion(int e1, int e2) {
  if (e1 <= kSmallVersion && e2 <= kSmallVersion) {
    // Both 0 would name no symbol at all.
    return e1 == e2 && e1 > 0 ? e1 : -1;
  }
  return std::abs(e1 - e2) <= kEstimateSpread ? 0 : -1;
}

int FindSymbols(CQrDecoder& decoder) {
  int appended = 0;
  try {
    PairMeasures pairs(decoder.finderCount);
    for (int c0 = 0; c0 < decoder.finderCount; ++c0) {
      for (int c1 = 0; c1 < decoder.finderCount; ++c1) {
        if (c1 == c0) continue;
        const AxisMeasure* across = pairs.Of(decoder, c0, c1);
        if (!across) continue;
        for (int c2 = 0; c2 < decoder.finderCount; ++c2) {
          if (c2 == c0 || c2 == c1) continue;
          if (TryTriple(decoder, pairs, *across, c0, c1, c2)) ++appended;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    decoder.symbols.clear();
    return 0;
  }
  return appended;
}

}  // namespace editor_decoder
