#include "reader_engine/qr_run_locator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "reader_engine/contour_analysis.h"
#include "reader_engine/image_probe.h"
#include "reader_engine/otsu_threshold.h"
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

// Module offsets of the finder centres from the symbol's edge and of the alignment centre from
// the opposite corner.
constexpr int kFinderCentre = 3;
constexpr int kAlignmentInset = 6;

// The grid between the finder centres runs over m modules; the alignment pattern's centre lies
// k of them along each axis from A.
struct CentreGridSpan {
  std::int64_t m;
  std::int64_t k;
};

CentreGridSpan SpanOf(int dimension) {
  const std::int64_t m = dimension - 1 - 2 * kFinderCentre;
  return {m, m - (kAlignmentInset - kFinderCentre)};
}

FixedPoint At(const RunFinder& f) { return {f.x, f.y}; }
ContourPoint ToContour(FixedPoint p) { return {static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)}; }
ContourPoint SubpixelToPixel(FixedPoint p) {
  return {static_cast<std::int32_t>((p.x + kSubpixelOne / 2) >> kSubpixelShift),
          static_cast<std::int32_t>((p.y + kSubpixelOne / 2) >> kSubpixelShift)};
}

}  // namespace

bool FormTriple(const RunFinder& p, const RunFinder& q, const RunFinder& r, Triple& triple) {
  const std::int32_t smallest = std::min({p.module, q.module, r.module});
  const std::int32_t largest = std::max({p.module, q.module, r.module});
  if (2 * largest > 3 * smallest) return false;
  const RunFinder* f[3] = {&p, &q, &r};
  const std::int64_t pq = SquaredDistance(At(p), At(q));
  const std::int64_t pr = SquaredDistance(At(p), At(r));
  const std::int64_t qr = SquaredDistance(At(q), At(r));
  int corner = 2;  // opposite the longest side
  if (pr >= pq && pr >= qr) corner = 1;
  if (qr >= pq && qr >= pr) corner = 0;
  const RunFinder& a = *f[corner];
  const RunFinder& b = *f[(corner + 1) % 3];
  const RunFinder& c = *f[(corner + 2) % 3];
  FixedPoint ab = At(b) - At(a);
  FixedPoint ac = At(c) - At(a);
  const std::int64_t lab = Dot(ab, ab);
  const std::int64_t lac = Dot(ac, ac);
  const std::int64_t module = (p.module + q.module + r.module) / 3;
  // At least the 14 modules between the finders of the smallest symbol, sides within 1 : 1.5 and
  // the angle at A within about 20 degrees of a right angle.
  if (lab < 100 * module * module || lac < 100 * module * module) return false;
  if (4 * std::max(lab, lac) > 9 * std::min(lab, lac)) return false;
  const std::int64_t dot = Dot(ab, ac);
  // In a large picture the squares of these sub-pixel products pass 64 bits: compared in 128.
  __extension__ typedef __int128 Wide;
  if (Wide{100} * dot * dot > Wide{12} * lab * lac) return false;
  const bool clockwise = Cross(ab, ac) > 0;
  const RunFinder& second = clockwise ? b : c;
  const RunFinder& third = clockwise ? c : b;
  triple = {At(a), At(second), At(third), a.module, second.module, third.module, module, p.rows + q.rows + r.rows};
  return true;
}

bool Triples::TwoApart() const {
  for (int i = 0; i < maskCount; ++i) {
    for (int j = i + 1; j < maskCount; ++j) {
      if ((masks[static_cast<std::size_t>(i)] & masks[static_cast<std::size_t>(j)]) == 0) return true;
    }
  }
  return false;
}

void Triples::Offer(const Triple& t) {
  int at = count < kTriplesTried ? count++ : kTriplesTried;
  if (at == kTriplesTried && best[kTriplesTried - 1].rows >= t.rows) return;
  if (at == kTriplesTried) at = kTriplesTried - 1;
  while (at > 0 && best[static_cast<std::size_t>(at - 1)].rows < t.rows) {
    best[static_cast<std::size_t>(at)] = best[static_cast<std::size_t>(at - 1)];
    --at;
  }
  best[static_cast<std::size_t>(at)] = t;
}

Triples RankTriples(const RunFinders& finders) {
  Triples triples;
  const int n = std::min(finders.count, kFindersInTriples);
  const auto& f = finders.found;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      for (int k = j + 1; k < n; ++k) {
        Triple t{};
        if (FormTriple(f[static_cast<std::size_t>(i)], f[static_cast<std::size_t>(j)], f[static_cast<std::size_t>(k)],
                       t)) {
          triples.Offer(t);
          triples.masks[static_cast<std::size_t>(triples.maskCount++)] =
              static_cast<std::uint16_t>((1u << i) | (1u << j) | (1u << k));
        }
      }
    }
  }
  return triples;
}

namespace {

// The finders' runs cross a symbol turned by an angle at a slant, so they measure its modules
// 1 / cos wide (the angle folded into 0 ... 45 degrees); the side from A to B tells the angle.
std::int64_t UprightModule(const Triple& t) {
  const FixedPoint ab = t.b - t.a;
  const std::int64_t length = Length(ab);
  const std::int64_t along = std::max(std::abs(ab.x), std::abs(ab.y));
  return length > 0 ? std::max<std::int64_t>(1, t.module * along / length) : t.module;
}

// The symbol's size from the spacing of the finder centres: 7 modules more than they lie apart.
int EstimateDimension(const Triple& t) {
  const std::int64_t spacing = (Length(t.b - t.a) + Length(t.c - t.a)) / 2;
  const std::int64_t module = UprightModule(t);
  return SnapDimension(static_cast<int>((spacing + module / 2) / module) + 2 * kFinderCentre + 1);
}

// The mapping of the grid between the finder centres, (0, 0) at A, (m, 0) at B, (0, m) at C and
// (m, m) at `d`, in 1/16 pixel; m = dimension - 7.
std::optional<ProjectiveMapping> CentreMapping(const Triple& t, FixedPoint d, int dimension) {
  return ProjectiveMapping::Create({ToContour(t.a), ToContour(t.b), ToContour(t.c), ToContour(d)},
                                   static_cast<int>(SpanOf(dimension).m));
}

// The corners of the whole symbol's module grid in whole pixels, for the version information.
std::optional<ProjectiveMapping> SymbolMapping(const ProjectiveMapping& centres, int dimension) {
  const int far = dimension - 1 - kFinderCentre;
  const std::optional<ContourPoint> p00 = centres.Map(-kFinderCentre, -kFinderCentre);
  const std::optional<ContourPoint> pn0 = centres.Map(far, -kFinderCentre);
  const std::optional<ContourPoint> p0n = centres.Map(-kFinderCentre, far);
  const std::optional<ContourPoint> pnn = centres.Map(far, far);
  if (!p00 || !pn0 || !p0n || !pnn) return std::nullopt;
  return ProjectiveMapping::Create({SubpixelToPixel({p00->x, p00->y}), SubpixelToPixel({pn0->x, pn0->y}),
                                    SubpixelToPixel({p0n->x, p0n->y}), SubpixelToPixel({pnn->x, pnn->y})},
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

// The alignment pattern's centre nearest to `expected`, within two modules; none when none is
// found there.
std::optional<FixedPoint> FindAlignmentNear(const EngineWorkArea& area, const Triple& t, FixedPoint expected) {
  const ContourPoint centre = SubpixelToPixel(expected);
  const int reach = static_cast<int>((2 * t.module) >> kSubpixelShift) + 1;
  std::optional<FixedPoint> best;
  std::int64_t nearest = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = centre.x + dx, y = centre.y + dy;
      if (!IsDarkAt(area, x, y) || !IsAlignmentCentre(area, x, y, t.module)) continue;
      const std::int64_t d = dx * dx + dy * dy;
      if (best && d >= nearest) continue;
      best = FixedPoint{std::int64_t{x} * kSubpixelOne, std::int64_t{y} * kSubpixelOne};
      nearest = d;
    }
  }
  return best;
}

// Where the grid point (m, m) between the finder centres lies: from the alignment pattern for
// symbols that have one, else the parallelogram's fourth corner.
FixedPoint FourthCentre(const EngineWorkArea& area, const Triple& t, int dimension) {
  const FixedPoint parallelogram{t.b.x + t.c.x - t.a.x, t.b.y + t.c.y - t.a.y};
  if (dimension == kMinQrDimension) return parallelogram;
  const auto [m, k] = SpanOf(dimension);
  const FixedPoint expected{t.a.x + (parallelogram.x - t.a.x) * k / m, t.a.y + (parallelogram.y - t.a.y) * k / m};
  const FixedPoint alignment = FindAlignmentNear(area, t, expected).value_or(expected);
  return {t.a.x + (alignment.x - t.a.x) * m / k, t.a.y + (alignment.y - t.a.y) * m / k};
}

// A symbol seen at a slant shows its far finders with smaller modules. With the depth taken as
// linear across the symbol, 1 at A and the ratio of A's module to B's and to C's at B and C,
// the grid point (u, v) between the centres (in 1/1024 of their spacing) lies at
// (A + u (B wB - A) + v (C wC - A)) / (1 + u (wB - 1) + v (wC - 1)).
constexpr std::int64_t kDepthOne = 1024;  // the scale of u, v and the depths

FixedPoint SlantedGridPoint(const Triple& t, std::int64_t u, std::int64_t v) {
  const std::int64_t wb = kDepthOne * t.moduleA / std::max<std::int64_t>(1, t.moduleB);
  const std::int64_t wc = kDepthOne * t.moduleA / std::max<std::int64_t>(1, t.moduleC);
  const std::int64_t w = kDepthOne * kDepthOne + u * (wb - kDepthOne) + v * (wc - kDepthOne);
  auto axis = [&](std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t numerator =
        a * kDepthOne * kDepthOne + u * (b * wb - a * kDepthOne) + v * (c * wc - a * kDepthOne);
    return numerator / w;
  };
  return {axis(t.a.x, t.b.x, t.c.x), axis(t.a.y, t.b.y, t.c.y)};
}

// The fourth centre of a slanted symbol: where the depth puts it, moved as the alignment pattern
// found near its own slanted place is moved.
std::optional<FixedPoint> SlantedFourthCentre(const EngineWorkArea& area, const Triple& t, int dimension) {
  const std::int64_t smallest = std::min({t.moduleA, t.moduleB, t.moduleC});
  const std::int64_t largest = std::max({t.moduleA, t.moduleB, t.moduleC});
  if (10 * largest < 11 * smallest) return std::nullopt;  // square on: the parallelogram holds
  const FixedPoint d = SlantedGridPoint(t, kDepthOne, kDepthOne);
  if (dimension == kMinQrDimension) return d;
  const auto [m, k] = SpanOf(dimension);
  const FixedPoint expected = SlantedGridPoint(t, kDepthOne * k / m, kDepthOne * k / m);
  const std::optional<FixedPoint> alignment = FindAlignmentNear(area, t, expected);
  if (!alignment) return d;
  return FixedPoint{d.x + (alignment->x - expected.x) * m / k, d.y + (alignment->y - expected.y) * m / k};
}

// The working image's grey at a point in 1/16 pixel, interpolated between its four pixels.
int GreyAt(const EngineWorkArea& area, std::span<const std::uint8_t> grey, ContourPoint p) {
  const int x = std::clamp(p.x, 0, (area.width() - 1) * kSubpixelOne);
  const int y = std::clamp(p.y, 0, (area.height() - 1) * kSubpixelOne);
  const int x0 = x >> kSubpixelShift, y0 = y >> kSubpixelShift;
  const int x1 = std::min(x0 + 1, area.width() - 1), y1 = std::min(y0 + 1, area.height() - 1);
  const int fx = x & (kSubpixelOne - 1), fy = y & (kSubpixelOne - 1);
  auto at = [&](int px, int py) {
    return static_cast<int>(
        grey[static_cast<std::size_t>(py) * static_cast<std::size_t>(area.width()) + static_cast<std::size_t>(px)]);
  };
  const int top = at(x0, y0) * (kSubpixelOne - fx) + at(x1, y0) * fx;
  const int bottom = at(x0, y1) * (kSubpixelOne - fx) + at(x1, y1) * fx;
  return (top * (kSubpixelOne - fy) + bottom * fy) >> (2 * kSubpixelShift);
}

// Grey samples of the modules, packed row after row at the start of the module matrix, cut at
// their own Otsu threshold (the symbol's area is lit evenly enough for one cut even where the
// frame is not) and spread out to the matrix's stride, last module first.
bool SampleGrey(const EngineWorkArea& area, const ProjectiveMapping& mapping, int dimension,
                std::span<const std::uint8_t> grey) {
  const std::size_t count = static_cast<std::size_t>(dimension) * static_cast<std::size_t>(dimension);
  for (int row = 0; row < dimension; ++row) {
    for (int column = 0; column < dimension; ++column) {
      const std::optional<ContourPoint> p = mapping.Map(column - kFinderCentre, row - kFinderCentre);
      if (!p) return false;
      area.moduleMatrix[static_cast<std::size_t>(row * dimension + column)] =
          static_cast<std::uint8_t>(GreyAt(area, grey, *p));
    }
  }
  EngineHeader& header = *area.header;
  ChooseThreshold(header, area.moduleMatrix.first(count), BeginPreprocessScratch(area).histogram);
  const int cut = header.threshold;
  int dark = 0;
  for (int row = dimension - 1; row >= 0; --row) {
    for (int column = dimension - 1; column >= 0; --column) {
      const bool isDark = area.moduleMatrix[static_cast<std::size_t>(row * dimension + column)] < cut;
      area.module(row, column) = isDark ? 1 : 0;
      dark += isDark ? 1 : 0;
    }
  }
  for (std::size_t i = count; i < area.moduleMatrix.size(); ++i) {
    const std::size_t column = i % kModuleMatrixStride;
    if (i / kModuleMatrixStride >= static_cast<std::size_t>(dimension) ||
        column >= static_cast<std::size_t>(dimension)) {
      area.moduleMatrix[i] = 0;
    }
  }
  return dark > 0;
}

// The modules as the pixels of the cut image under their centres.
bool SampleCut(const EngineWorkArea& area, const ProjectiveMapping& mapping, int dimension) {
  std::fill(area.moduleMatrix.begin(), area.moduleMatrix.end(), std::uint8_t{0});
  int dark = 0;
  for (int row = 0; row < dimension; ++row) {
    for (int column = 0; column < dimension; ++column) {
      const std::optional<ContourPoint> p = mapping.Map(column - kFinderCentre, row - kFinderCentre);
      if (!p) return false;
      const ContourPoint pixel = SubpixelToPixel({p->x, p->y});
      const bool isDark = IsDarkAt(area, pixel.x, pixel.y);
      area.module(row, column) = isDark ? 1 : 0;
      dark += isDark ? 1 : 0;
    }
  }
  return dark > 0;
}

bool SampleThroughCentres(const EngineWorkArea& area, const ProjectiveMapping& mapping, int dimension,
                          std::span<const std::uint8_t> grey) {
  return grey.empty() ? SampleCut(area, mapping, dimension) : SampleGrey(area, mapping, dimension, grey);
}

// Whether the sampled timing row and column, between the finders' separators, alternate as they
// must in at least three of four modules: a wrong size or a sampling far off fails this before
// the costly decoding.
bool TimingAlternates(const EngineWorkArea& area, int dimension) {
  constexpr int kTimingLine = 6;
  const int first = 8, last = dimension - 9;
  int agree = 0;
  for (int i = first; i <= last; ++i) {
    const int dark = i % 2 == 0 ? 1 : 0;
    agree += area.module(kTimingLine, i) == dark ? 1 : 0;
    agree += area.module(i, kTimingLine) == dark ? 1 : 0;
  }
  return 4 * agree >= 3 * 2 * (last - first + 1);
}

// Samples and decodes the symbol with the fourth centre at `d` and, failing that, with it half a
// module off along each axis (the diagonal moves read no further frame). `timingSeen` tells
// whether some sampling's timing lines alternated.
bool DecodeAtCorner(const EngineWorkArea& area, const Triple& t, int dimension, std::span<const std::uint8_t> grey,
                    FixedPoint d, bool& timingSeen) {
  const std::int64_t half = t.module / 2;
  constexpr int kShifts[5][2] = {{0, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  area.qrGeometry->dimension = dimension;
  area.qrGeometry->cornersSampled = 0;
  for (const auto& shift : kShifts) {
    const std::optional<ProjectiveMapping> mapping =
        CentreMapping(t, {d.x + shift[0] * half, d.y + shift[1] * half}, dimension);
    if (!mapping || !SampleThroughCentres(area, *mapping, dimension, grey)) continue;
    if (!TimingAlternates(area, dimension)) return false;
    timingSeen = true;
    if (DecodeSampledQrMatrix(area, StreamModes::kAlsoFnc1AndEci)) return true;
  }
  return false;
}

// How sharply the grid through `d` meets the modules of the symbol's far quarter, where the
// fourth centre's error shows most: the spread of the grey under half its module centres, in a
// checkerboard, which is largest when every sample falls inside a module and none on an edge.
std::int64_t FarQuarterSharpness(const EngineWorkArea& area, const Triple& t, int dimension,
                                 std::span<const std::uint8_t> grey, FixedPoint d) {
  const std::optional<ProjectiveMapping> mapping = CentreMapping(t, d, dimension);
  if (!mapping) return -1;
  std::int64_t sum = 0, squares = 0, count = 0;
  for (int row = dimension / 2; row < dimension; ++row) {
    for (int column = dimension / 2 + row % 2; column < dimension; column += 2) {
      const std::optional<ContourPoint> p = mapping->Map(column - kFinderCentre, row - kFinderCentre);
      if (!p) return -1;
      const std::int64_t value = GreyAt(area, grey, *p);
      sum += value;
      squares += value * value;
      ++count;
    }
  }
  return squares * count - sum * sum;
}

// The fourth centre moved to the sharpest grid within a module of `d`: a search in half-module
// steps, then in quarter-module steps around the best.
FixedPoint SharpestFourthCentre(const EngineWorkArea& area, const Triple& t, int dimension,
                                std::span<const std::uint8_t> grey, FixedPoint d) {
  struct Search {
    std::int64_t step;
    int reach;  // in steps
  };
  FixedPoint best = d;
  std::int64_t bestSharpness = FarQuarterSharpness(area, t, dimension, grey, d);
  for (const Search search : {Search{t.module / 2, 2}, Search{t.module / 4, 1}}) {
    const FixedPoint centre = best;
    const std::int64_t step = search.step;
    for (int dy = -search.reach; dy <= search.reach; ++dy) {
      for (int dx = -search.reach; dx <= search.reach; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const FixedPoint candidate{centre.x + dx * step, centre.y + dy * step};
        const std::int64_t sharpness = FarQuarterSharpness(area, t, dimension, grey, candidate);
        if (sharpness > bestSharpness) {
          best = candidate;
          bestSharpness = sharpness;
        }
      }
    }
  }
  return best;
}

// The fourth centre from the alignment pattern (or the parallelogram), then, for a slanted
// symbol, from its depth; where the timing lines showed a symbol that did not decode, the
// fourth centre moved to where the grid meets its modules most sharply.
bool DecodeAt(const EngineWorkArea& area, const Triple& t, int dimension, std::span<const std::uint8_t> grey) {
  bool timingSeen = false;
  FixedPoint d = FourthCentre(area, t, dimension);
  if (DecodeAtCorner(area, t, dimension, grey, d, timingSeen)) return true;
  if (const std::optional<FixedPoint> slanted = SlantedFourthCentre(area, t, dimension)) {
    bool slantedTiming = false;
    if (DecodeAtCorner(area, t, dimension, grey, *slanted, slantedTiming)) return true;
    if (slantedTiming && !timingSeen) d = *slanted;
    timingSeen = timingSeen || slantedTiming;
  }
  if (!timingSeen || grey.empty()) return false;
  const FixedPoint sharpest = SharpestFourthCentre(area, t, dimension, grey, d);
  return (sharpest.x != d.x || sharpest.y != d.y) && DecodeAtCorner(area, t, dimension, grey, sharpest, timingSeen);
}

// The size the version information states, for symbols large enough to carry it; else `estimate`.
int StatedOrEstimated(const EngineWorkArea& area, const Triple& t, int estimate) {
  if (estimate < symbol::SymbolSize(symbol::kFirstVersionWithVersionInfo) - 4) return estimate;
  for (int dimension : {estimate, estimate + 4, estimate - 4}) {
    if (dimension < symbol::SymbolSize(symbol::kFirstVersionWithVersionInfo) || dimension > kMaxQrDimension) continue;
    const FixedPoint parallelogram{t.b.x + t.c.x - t.a.x, t.b.y + t.c.y - t.a.y};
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

bool DecodeTriple(const EngineWorkArea& area, const Triple& t, std::span<const std::uint8_t> grey) {
  const int estimate = EstimateDimension(t);
  if (estimate == 0) return false;
  return DecodeAt(area, t, StatedOrEstimated(area, t, estimate), grey);
}

}  // namespace

bool DecodeQrByFinderRuns(const EngineWorkArea& area, const RunFinders& finders, std::span<const std::uint8_t> grey) {
  if (finders.count < 3) return false;
  const Triples triples = RankTriples(finders);
  if (triples.TwoApart()) return false;
  for (int i = 0; i < triples.count; ++i) {
    ClearEngineResult(area);
    if (DecodeTriple(area, triples.best[static_cast<std::size_t>(i)], grey)) return true;
  }
  return false;
}

}  // namespace reader_engine
