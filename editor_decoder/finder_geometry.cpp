#include "editor_decoder/finder_geometry.h"

#include <cmath>
#include <cstdlib>

#include "editor_decoder/finder_scan.h"
#include "editor_decoder/qr_decoder.h"

namespace editor_decoder {
namespace {

constexpr float kVerticalCosine = 0.00001f;
constexpr float kSteepSlopeScale = 10000.0f;
constexpr double kEdgeFitTolerance = 1.0;

// A ray walked one pixel row or column at a time: the stepping coordinate s goes by `step`;
// the other coordinate is the ray's, rounded, at that s.
struct RayWalk {
  const CQrDecoder& decoder;
  bool byRows;  // s is the row
  int step;     // +1 or -1
  PointF origin;
  float slope;  // change of the other coordinate per unit of s

  int Other(int s) const {
    const float base = byRows ? origin.x : origin.y;
    const float start = byRows ? origin.y : origin.x;
    return RoundHalf(base + (static_cast<float>(s) - start) * slope);
  }
  int Last() const { return (byRows ? decoder.height : decoder.width) - 1; }
  bool OtherInside(int s) const {
    const int o = Other(s);
    return o >= 0 && o <= (byRows ? decoder.width : decoder.height) - 1;
  }
  bool Dark(int s) const { return byRows ? decoder.PixelAt(Other(s), s) != 0 : decoder.PixelAt(s, Other(s)) != 0; }
  PointF At(int s) const {
    const auto other = static_cast<float>(Other(s));
    return byRows ? PointF{other, static_cast<float>(s)} : PointF{static_cast<float>(s), other};
  }
};

RayWalk WalkFor(const CQrDecoder& decoder, PointF z, float a) {
  const float c = std::cos(a);
  const float s = std::sin(a);
  // Image y grows downwards while angles count with y up.
  if (std::fabs(c) < kVerticalCosine) return RayWalk{decoder, true, s > 0 ? -1 : 1, z, 0.0f};
  if (RoundHalf(std::fabs(std::tan(a)) * kSteepSlopeScale) > static_cast<int>(kSteepSlopeScale)) {
    return RayWalk{decoder, true, s > 0 ? -1 : 1, z, c / -s};
  }
  return RayWalk{decoder, false, c >= 0 ? 1 : -1, z, -s / c};
}

// Crosses one run of `dark` pixels; false when the run reaches the border of the image.
bool CrossInnerRun(const RayWalk& walk, int& s, bool dark) {
  while (walk.OtherInside(s) && walk.Dark(s) == dark) {
    if (s <= 0 || s >= walk.Last()) return false;
    s += walk.step;
  }
  return true;
}

// Pixel access along an edge: u runs along the edge, e across it.
struct EdgeFrame {
  const CQrDecoder& decoder;
  bool horizontal;  // a top or bottom edge, traced column by column

  bool Dark(int u, int e) const { return horizontal ? decoder.PixelAt(u, e) != 0 : decoder.PixelAt(e, u) != 0; }
  int LastU() const { return (horizontal ? decoder.width : decoder.height) - 1; }
};

}  // namespace

bool FinderEdge(const CQrDecoder& decoder, PointF z, float a, PointF& boundary) {
  const RayWalk walk = WalkFor(decoder, z, a);
  int s = RoundHalf(walk.byRows ? z.y : z.x) + walk.step;
  if (s < 0 || s > walk.Last()) return false;
  if (!CrossInnerRun(walk, s, true) || !CrossInnerRun(walk, s, false)) return false;
  while (s >= 0 && s <= walk.Last() && walk.OtherInside(s) && walk.Dark(s)) s += walk.step;
  // Towards larger coordinates the boundary is the first light pixel's index, towards smaller
  // ones the last dark pixel's.
  boundary = walk.At(walk.step > 0 ? s : s + 1);
  return true;
}

void EdgeFit::Add(int u, int e) {
  const double du = u;
  const double de = e;
  if (filtered && std::fabs(de - (base + slope * du)) > tolerance) return;
  ++count;
  sumU += du;
  sumE += de;
  sumUU += du * du;
  sumUE += du * de;
}

PointF TraceEdge(const CQrDecoder& decoder, PointF z, PointF start, TraceDirection direction, EdgeFit* fit) {
  const bool horizontal = std::fabs(start.y - z.y) > std::fabs(start.x - z.x);
  const EdgeFrame frame{decoder, horizontal};
  const int out = horizontal ? (start.y < z.y ? -1 : 1) : (start.x < z.x ? -1 : 1);
  const int dir = static_cast<int>(direction);
  int u = RoundHalf(horizontal ? start.x : start.y);
  int e = RoundHalf(horizontal ? start.y : start.x);
  if (!frame.Dark(u, e)) e -= out;
  const int startLine = e;
  for (int next = u + dir; next >= 0 && next <= frame.LastU(); next = u + dir) {
    if (frame.Dark(next, e)) {
      u = next;
      if (frame.Dark(next, e + out)) {
        e += out;
        if (frame.Dark(next, e + out)) e += out;
      }
      if (fit) fit->Add(u, e);
      continue;
    }
    if ((e - startLine) * out > 0) break;
    if (frame.Dark(next, e - out)) {
      e -= out;
    } else if (frame.Dark(next, e - 2 * out)) {
      e -= 2 * out;
    } else {
      break;
    }
    u = next;
    if (fit) fit->Add(u, e);
  }
  // e is the outermost dark pixel; on a right or bottom edge the boundary lies past it.
  const int edge = out > 0 ? e + 1 : e;
  return horizontal ? PointF{static_cast<float>(u), static_cast<float>(edge)}
                    : PointF{static_cast<float>(edge), static_cast<float>(u)};
}

bool EdgeFit::Solve(double& fittedBase, double& fittedSlope) const {
  const double spread = count * sumUU - sumU * sumU;
  if (!(spread > 0)) return false;
  fittedSlope = (count * sumUE - sumU * sumE) / spread;
  fittedBase = (sumE - fittedSlope * sumU) / count;
  return true;
}

bool TraceEdgeLine(const CQrDecoder& decoder, PointF z, PointF start, EdgeLine& line) {
  // The two end points alone give a line that tilts wherever blur rounds a corner or the print
  // bulges; every pixel of the traced edge holds it in place. A second pass leaves out the pixels
  // more than a pixel off the first line: the steps inwards where the trace turns a corner.
  EdgeFit first;
  const PointF back = TraceEdge(decoder, z, start, TraceDirection::kBackward, &first);
  const PointF front = TraceEdge(decoder, z, start, TraceDirection::kForward, &first);
  const bool horizontal = std::fabs(start.y - z.y) > std::fabs(start.x - z.x);
  const float uBack = horizontal ? back.x : back.y;
  const float uFront = horizontal ? front.x : front.y;
  EdgeFit second{.filtered = true, .tolerance = kEdgeFitTolerance};
  if (uBack == uFront || !first.Solve(second.base, second.slope)) return false;
  TraceEdge(decoder, z, start, TraceDirection::kBackward, &second);
  TraceEdge(decoder, z, start, TraceDirection::kForward, &second);
  double base = second.base;  // the first line stands when the second pass keeps too little
  double slope = second.slope;
  second.Solve(base, slope);
  // The edge's pixel boundary lies past the outermost dark pixel on right and bottom edges, as
  // TraceEdge's end points do.
  base += horizontal ? (start.y < z.y ? 0 : 1) : (start.x < z.x ? 0 : 1);
  auto point = [&](float u) {
    const auto e = static_cast<float>(base + slope * u);
    return horizontal ? PointF{u, e} : PointF{e, u};
  };
  line = {point(uBack), point(uFront)};
  return true;
}

SlopedLine LineThrough(PointF p, PointF q) {
  if (p.x == q.x) return {p, true, 0.0f};
  return {p, false, (q.y - p.y) / (q.x - p.x)};
}

bool IntersectLines(PointF p1, PointF p2, PointF p3, PointF p4, PointF& crossing) {
  return IntersectLines(LineThrough(p1, p2), LineThrough(p3, p4), crossing);
}

}  // namespace editor_decoder
