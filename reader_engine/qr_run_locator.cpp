#include "reader_engine/qr_run_locator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "reader_engine/contour_analysis.h"
#include "reader_engine/image_probe.h"
#include "reader_engine/projective_mapping.h"
#include "reader_engine/qr_code_decoder.h"
#include "reader_engine/qr_dimension.h"
#include "reader_engine/qr_geometry.h"
#include "reader_engine/qr_run_finders.h"
#include "reader_engine/qr_version_info.h"
#include "symbol/format_version_info.h"
#include "symbol/module_matrix.h"

namespace reader_engine {
namespace {

// Only the finders met on the most rows form triples, and only the best few triples are sampled.
constexpr int kFindersInTriples = 10;
constexpr int kTriplesTried = 4;
// Module offsets of the finder centres from the symbol's edge and of the alignment centre from
// the opposite corner.
constexpr int kFinderCentre = 3;
constexpr int kAlignmentInset = 6;

struct Point16 {
  std::int64_t x;
  std::int64_t y;
};

Point16 At(const RunFinder& f) { return {f.x, f.y}; }
Point16 Minus(Point16 p, Point16 q) { return {p.x - q.x, p.y - q.y}; }
std::int64_t Dot(Point16 p, Point16 q) { return p.x * q.x + p.y * q.y; }
std::int64_t Cross(Point16 p, Point16 q) { return p.x * q.y - p.y * q.x; }
std::int64_t Length(Point16 p) { return IntegerSqrt(Dot(p, p)); }
ContourPoint ToContour(Point16 p) { return {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)}; }
ContourPoint ToPixel(Point16 p) {
  return {static_cast<std::int32_t>((p.x + kSubpixelOne / 2) >> kSubpixelShift),
          static_cast<std::int32_t>((p.y + kSubpixelOne / 2) >> kSubpixelShift)};
}

// Finders A (top-left), B (top-right) and C (bottom-left) and their mean module width.
struct Triple {
  Point16 a, b, c;
  std::int64_t module;
  std::int32_t rows;  // rows that confirmed the three, the ranking of triples
};

// A is the corner at the right angle; B and C are ordered so that the symbol is not mirrored
// (B lies clockwise of C seen from A in the image's y-down frame). False when the three are too
// unlike in size, too close, or far from a right angle with two equal sides.
bool FormTriple(const RunFinder& p, const RunFinder& q, const RunFinder& r, Triple& triple) {
  const std::int32_t smallest = std::min({p.module, q.module, r.module});
  const std::int32_t largest = std::max({p.module, q.module, r.module});
  if (2 * largest > 3 * smallest) return false;
  const RunFinder* f[3] = {&p, &q, &r};
  const std::int64_t pq = Dot(Minus(At(p), At(q)), Minus(At(p), At(q)));
  const std::int64_t pr = Dot(Minus(At(p), At(r)), Minus(At(p), At(r)));
  const std::int64_t qr = Dot(Minus(At(q), At(r)), Minus(At(q), At(r)));
  int corner = 2;  // opposite the longest side
  if (pr >= pq && pr >= qr) corner = 1;
  if (qr >= pq && qr >= pr) corner = 0;
  const RunFinder& a = *f[corner];
  const RunFinder& b = *f[(corner + 1) % 3];
  const RunFinder& c = *f[(corner + 2) % 3];
  Point16 ab = Minus(At(b), At(a));
  Point16 ac = Minus(At(c), At(a));
  const std::int64_t lab = Dot(ab, ab);
  const std::int64_t lac = Dot(ac, ac);
  const std::int64_t module = (p.module + q.module + r.module) / 3;
  // At least the 14 modules between the finders of the smallest symbol, sides within 1 : 1.5 and
  // the angle at A within about 20 degrees of a right angle.
  if (lab < 100 * module * module || lac < 100 * module * module) return false;
  if (4 * std::max(lab, lac) > 9 * std::min(lab, lac)) return false;
  const std::int64_t dot = Dot(ab, ac);
  if (100 * dot * dot > 12 * lab * lac) return false;
  const bool clockwise = Cross(ab, ac) > 0;
  triple = {At(a), clockwise ? At(b) : At(c), clockwise ? At(c) : At(b), module, p.rows + q.rows + r.rows};
  return true;
}

struct Triples {
  std::array<Triple, kTriplesTried> best;
  int count = 0;

  void Offer(const Triple& t) {
    int at = count < kTriplesTried ? count++ : kTriplesTried;
    if (at == kTriplesTried && best[kTriplesTried - 1].rows >= t.rows) return;
    if (at == kTriplesTried) at = kTriplesTried - 1;
    while (at > 0 && best[static_cast<std::size_t>(at - 1)].rows < t.rows) {
      best[static_cast<std::size_t>(at)] = best[static_cast<std::size_t>(at - 1)];
      --at;
    }
    best[static_cast<std::size_t>(at)] = t;
  }
};

Triples RankTriples(const RunFinders& finders) {
  Triples triples;
  const int n = std::min(finders.count, kFindersInTriples);
  const auto& f = finders.found;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      for (int k = j + 1; k < n; ++k) {
        Triple t{};
        if (FormTriple(f[static_cast<std::size_t>(i)], f[static_cast<std::size_t>(j)], f[static_cast<std::size_t>(k)], t)) {
          triples.Offer(t);
        }
      }
    }
  }
  return triples;
}

// The symbol's size from the spacing of the finder centres: 7 modules more than they lie apart.
int EstimateDimension(const Triple& t) {
  const std::int64_t spacing = (Length(Minus(t.b, t.a)) + Length(Minus(t.c, t.a))) / 2;
  return SnapDimension(static_cast<int>((spacing + t.module / 2) / t.module) + 2 * kFinderCentre + 1);
}

// The mapping of the grid between the finder centres, (0, 0) at A, (m, 0) at B, (0, m) at C and
// (m, m) at `d`, in 1/16 pixel; m = dimension - 7.
std::optional<ProjectiveMapping> CentreMapping(const Triple& t, Point16 d, int dimension) {
  return ProjectiveMapping::Create({ToContour(t.a), ToContour(t.b), ToContour(t.c), ToContour(d)},
                                   dimension - 1 - 2 * kFinderCentre);
}

// The corners of the whole symbol's module grid in whole pixels, for the version information.
std::optional<ProjectiveMapping> SymbolMapping(const ProjectiveMapping& centres, int dimension) {
  const int far = dimension - 1 - kFinderCentre;
  const std::optional<ContourPoint> p00 = centres.Map(-kFinderCentre, -kFinderCentre);
  const std::optional<ContourPoint> pn0 = centres.Map(far, -kFinderCentre);
  const std::optional<ContourPoint> p0n = centres.Map(-kFinderCentre, far);
  const std::optional<ContourPoint> pnn = centres.Map(far, far);
  if (!p00 || !pn0 || !p0n || !pnn) return std::nullopt;
  return ProjectiveMapping::Create({ToPixel({p00->x, p00->y}), ToPixel({pn0->x, pn0->y}), ToPixel({p0n->x, p0n->y}),
                                    ToPixel({pnn->x, pnn->y})},
                                   dimension - 1);
}

// Whether (x, y) is the dark centre of an alignment pattern one module `module16` wide: along
// the row and the column a dark core, a light ring and a dark ring, each about a module.
bool IsAlignmentCentre(const EngineWorkArea& area, int x, int y, std::int64_t module16) {
  const std::int64_t lo = module16 / 2;
  const std::int64_t hi = (module16 * 7) / 4 + kSubpixelOne;
  auto fits = [&](std::int64_t run) { return run * kSubpixelOne >= lo && run * kSubpixelOne <= hi; };
  for (ContourPoint step : {ContourPoint{1, 0}, ContourPoint{0, 1}}) {
    std::int64_t core = 1;
    for (int sign : {-1, 1}) {
      int i = 1;
      while (IsDarkAt(area, x + sign * i * step.x, y + sign * i * step.y) && i < 16) ++i;
      core += i - 1;
      int light = 0;
      while (!IsDarkAt(area, x + sign * i * step.x, y + sign * i * step.y) && light < 16) {
        ++i;
        ++light;
      }
      if (!fits(light) || !InsideImage(area, x + sign * i * step.x, y + sign * i * step.y)) return false;
    }
    if (!fits(core)) return false;
  }
  return true;
}

// The alignment pattern's centre nearest to where the parallelogram of the finders puts it,
// within two modules; that point itself when none is found.
Point16 FindAlignment(const EngineWorkArea& area, const Triple& t, int dimension) {
  const std::int64_t m = dimension - 1 - 2 * kFinderCentre;
  const std::int64_t k = m - (kAlignmentInset - kFinderCentre);
  const Point16 expected{t.a.x + (t.b.x - t.a.x + t.c.x - t.a.x) * k / m, t.a.y + (t.b.y - t.a.y + t.c.y - t.a.y) * k / m};
  const ContourPoint centre = ToPixel(expected);
  const int reach = static_cast<int>((2 * t.module) >> kSubpixelShift) + 1;
  std::optional<Point16> best;
  std::int64_t nearest = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = centre.x + dx, y = centre.y + dy;
      if (!IsDarkAt(area, x, y) || !IsAlignmentCentre(area, x, y, t.module)) continue;
      const std::int64_t d = dx * dx + dy * dy;
      if (best && d >= nearest) continue;
      best = Point16{std::int64_t{x} * kSubpixelOne, std::int64_t{y} * kSubpixelOne};
      nearest = d;
    }
  }
  return best.value_or(expected);
}

// Where the grid point (m, m) between the finder centres lies: from the alignment pattern for
// symbols that have one, else the parallelogram's fourth corner.
Point16 FourthCentre(const EngineWorkArea& area, const Triple& t, int dimension) {
  const Point16 parallelogram{t.b.x + t.c.x - t.a.x, t.b.y + t.c.y - t.a.y};
  if (dimension == kMinQrDimension) return parallelogram;
  const Point16 alignment = FindAlignment(area, t, dimension);
  const std::int64_t m = dimension - 1 - 2 * kFinderCentre;
  const std::int64_t k = m - (kAlignmentInset - kFinderCentre);
  return {t.a.x + (alignment.x - t.a.x) * m / k, t.a.y + (alignment.y - t.a.y) * m / k};
}

bool SampleThroughCentres(const EngineWorkArea& area, const ProjectiveMapping& mapping, int dimension) {
  std::fill(area.moduleMatrix.begin(), area.moduleMatrix.end(), std::uint8_t{0});
  int dark = 0;
  for (int row = 0; row < dimension; ++row) {
    for (int column = 0; column < dimension; ++column) {
      const std::optional<ContourPoint> p = mapping.Map(column - kFinderCentre, row - kFinderCentre);
      if (!p) return false;
      const ContourPoint pixel = ToPixel({p->x, p->y});
      const bool isDark = IsDarkAt(area, pixel.x, pixel.y);
      area.module(row, column) = isDark ? 1 : 0;
      dark += isDark ? 1 : 0;
    }
  }
  return dark > 0;
}

bool DecodeAt(const EngineWorkArea& area, const Triple& t, int dimension) {
  const Point16 d = FourthCentre(area, t, dimension);
  const std::int64_t half = t.module / 2;
  constexpr int kShifts[9][2] = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  area.qrGeometry->dimension = dimension;
  for (const auto& shift : kShifts) {
    const std::optional<ProjectiveMapping> mapping =
        CentreMapping(t, {d.x + shift[0] * half, d.y + shift[1] * half}, dimension);
    if (!mapping || !SampleThroughCentres(area, *mapping, dimension)) continue;
    if (DecodeSampledQrMatrix(area)) return true;
  }
  return false;
}

// The size the version information states, for symbols large enough to carry it; else `estimate`.
int StatedOrEstimated(const EngineWorkArea& area, const Triple& t, int estimate) {
  if (estimate < symbol::SymbolSize(symbol::kFirstVersionWithVersionInfo) - 4) return estimate;
  for (int dimension : {estimate, estimate + 4, estimate - 4}) {
    if (dimension < symbol::SymbolSize(symbol::kFirstVersionWithVersionInfo) || dimension > kMaxQrDimension) continue;
    const Point16 parallelogram{t.b.x + t.c.x - t.a.x, t.b.y + t.c.y - t.a.y};
    const std::optional<ProjectiveMapping> centres = CentreMapping(t, parallelogram, dimension);
    if (!centres) continue;
    const std::optional<ProjectiveMapping> whole = SymbolMapping(*centres, dimension);
    if (!whole) continue;
    if (const int version = SampleStatedVersion(area, *whole, dimension); version != 0) {
      return symbol::SymbolSize(version);
    }
  }
  return estimate;
}

bool DecodeTriple(const EngineWorkArea& area, const Triple& t) {
  const int estimate = EstimateDimension(t);
  if (estimate == 0) return false;
  const int stated = StatedOrEstimated(area, t, estimate);
  if (DecodeAt(area, t, stated)) return true;
  if (stated != estimate) return false;
  for (int dimension : {estimate - 4, estimate + 4}) {
    if (dimension >= kMinQrDimension && dimension <= kMaxQrDimension && DecodeAt(area, t, dimension)) return true;
  }
  return false;
}

}  // namespace

bool DecodeQrByFinderRuns(const EngineWorkArea& area) {
  RunFinders finders{};
  FindRunFinders(area, finders);
  if (finders.count < 3) return false;
  const Triples triples = RankTriples(finders);
  for (int i = 0; i < triples.count; ++i) {
    ClearEngineResult(area);
    if (DecodeTriple(area, triples.best[static_cast<std::size_t>(i)])) return true;
  }
  return false;
}

}  // namespace reader_engine
