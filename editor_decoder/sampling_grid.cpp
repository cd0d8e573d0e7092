#include "editor_decoder/sampling_grid.h"

#include <array>
#include <span>

#include "editor_decoder/alignment_location.h"
#include "editor_decoder/finder_geometry.h"
#include "editor_decoder/qr_decoder.h"
#include "editor_decoder/reference_lines.h"
#include "symbol/version_table.h"

namespace editor_decoder {
namespace {

constexpr int kFinderLine = 6;  // the row and column through the finders' inner edges
constexpr int kGrowth = 21;     // 0 + 1 + ... + 6, the growth of a 7-module stretch

// Reference indices of a version: 0, 6, its alignment coordinates (or the single alignment row
// of versions 2 to 6), and the bottom row or right column, named by `size`.
struct IndexList {
  std::array<int, kMaxReferenceLines> values{};
  int count = 0;

  void Add(int v) { values[static_cast<std::size_t>(count++)] = v; }
  std::span<const int> View() const { return std::span<const int>(values).first(static_cast<std::size_t>(count)); }
};

IndexList ReferenceIndices(int version, int size) {
  IndexList list;
  list.Add(0);
  list.Add(kFinderLine);
  for (const int a : symbol::AlignmentCoordinates(version)) list.Add(a);
  list.Add(size);
  return list;
}

// The stored alignment coordinates without the last, which lies level with the far finders.
std::span<const int> InnerCoordinates(int version) {
  const std::span<const int> all = symbol::AlignmentCoordinates(version);
  return all.empty() ? all : all.first(all.size() - 1);
}

PointF& RowPoint(SamplingState& s, int row, int column) { return s.Row(row).points[static_cast<std::size_t>(column)]; }
PointF& ColumnPoint(SamplingState& s, int column, int row) {
  return s.Column(column).points[static_cast<std::size_t>(row)];
}

// Module centres next to the finder corners: half a column step and half a row step inwards,
// the steps being those at that module (first step + k g).
struct HalfSteps {
  PointF column0, row0, gx, gy;

  PointF Column(int k) const { return (column0 + gx * static_cast<float>(k)) / 2.0f; }
  PointF Row(int k) const { return (row0 + gy * static_cast<float>(k)) / 2.0f; }
};

void PlaceFinderPoints(SamplingState& s, const SymbolCandidate& c) {
  const FinderCorners& k0 = c.corners[0];
  const FinderCorners& k1 = c.corners[1];
  const FinderCorners& k2 = c.corners[2];
  const int last = s.size - 1;
  const HalfSteps h{(k0[kTopRight] - k0[kTopLeft] - s.gx * kGrowth) / 7.0f,
                    (k0[kBottomLeft] - k0[kTopLeft] - s.gy * kGrowth) / 7.0f, s.gx, s.gy};
  const PointF origin = k0[kTopLeft] + h.Column(0) + h.Row(0);
  RowPoint(s, 0, 0) = origin;
  ColumnPoint(s, 0, 0) = origin;
  RowPoint(s, kFinderLine, 0) = k0[kBottomLeft] + h.Column(0) - h.Row(kFinderLine);
  ColumnPoint(s, kFinderLine, 0) = k0[kTopRight] - h.Column(kFinderLine) + h.Row(0);
  RowPoint(s, 0, last) = k1[kTopRight] - h.Column(last) + h.Row(0);
  RowPoint(s, kFinderLine, last) = k1[kBottomRight] - h.Column(last) - h.Row(kFinderLine);
  ColumnPoint(s, 0, last) = k2[kBottomLeft] + h.Column(0) - h.Row(last);
  ColumnPoint(s, kFinderLine, last) = k2[kBottomRight] - h.Column(kFinderLine) - h.Row(last);
}

// Pulls row 6 (or column 6) onto the alignment patterns beside the finders, moving row 0
// (column 0) by the same amount, and re-interpolates both lines segment by segment.
void PullOntoSideAlignments(CQrDecoder& decoder, int version, bool rows) {
  SamplingState& s = decoder.sampling;
  ReferenceLine& inner = rows ? s.Row(kFinderLine) : s.Column(kFinderLine);
  ReferenceLine& outer = rows ? s.Row(0) : s.Column(0);
  const PointF g = rows ? s.gx : s.gy;
  int previous = kFinderLine;
  for (const int a : InnerCoordinates(version)) {
    PointF& point = inner.points[static_cast<std::size_t>(a)];
    const PointF located = LocateAlignment(decoder, point);
    outer.points[static_cast<std::size_t>(a)] = outer.points[static_cast<std::size_t>(a)] + (located - point);
    point = located;
    InterpolateLine(inner, previous, a, g);
    InterpolateLine(outer, previous, a, g);
    previous = a;
  }
  InterpolateLine(inner, previous, s.size - 1, g);
  InterpolateLine(outer, previous, s.size - 1, g);
}

// Where column `column`'s line through rows r1 and r2 meets row `row`'s line through columns
// q1 and q2.
bool Predict(SamplingState& s, int column, int row, int r1, int r2, int q1, int q2, PointF& p) {
  return IntersectLines(RowPoint(s, r1, column), RowPoint(s, r2, column), ColumnPoint(s, q1, row),
                        ColumnPoint(s, q2, row), p);
}

}  // namespace

void BuildBaseGrid(CQrDecoder& decoder, const SymbolCandidate& candidate) {
  SamplingState& s = decoder.sampling;
  const FinderCorners& k0 = candidate.corners[0];
  const FinderCorners& k1 = candidate.corners[1];
  const FinderCorners& k2 = candidate.corners[2];
  s.size = symbol::SymbolSize(candidate.version);
  const float span = static_cast<float>(s.size - 7);
  s.sx = (k0[kTopRight] - k0[kTopLeft]) / 7.0f;
  s.sy = (k0[kBottomLeft] - k0[kTopLeft]) / 7.0f;
  s.gx = ((k1[kTopRight] - k1[kTopLeft]) - (k0[kTopRight] - k0[kTopLeft])) / 7.0f / span;
  s.gy = ((k2[kBottomLeft] - k2[kTopLeft]) - (k0[kBottomLeft] - k0[kTopLeft])) / 7.0f / span;
  s.SetLineIndices(ReferenceIndices(candidate.version, s.size).View());

  PlaceFinderPoints(s, candidate);
  const int last = s.size - 1;
  for (const int line : {0, kFinderLine}) {
    InterpolateLine(s.Row(line), 0, last, s.gx);
    InterpolateLine(s.Column(line), 0, last, s.gy);
  }
  if (candidate.version >= 7) {
    PullOntoSideAlignments(decoder, candidate.version, true);
    PullOntoSideAlignments(decoder, candidate.version, false);
  }
}

bool ComputeBottomRight(CQrDecoder& decoder, int version) {
  SamplingState& s = decoder.sampling;
  const int last = s.size - 1;
  if (version == 1) {
    return IntersectLines(RowPoint(s, 0, last), RowPoint(s, kFinderLine, last), ColumnPoint(s, 0, last),
                          ColumnPoint(s, kFinderLine, last), s.bottomRight);
  }
  const int t = s.size - 7;
  PointF predicted;
  if (!Predict(s, t, t, 0, kFinderLine, 0, kFinderLine, predicted)) return false;
  const PointF centre = LocateAlignment(decoder, predicted);
  ReferenceLine& row = s.Row(t);
  row.points[0] = ColumnPoint(s, 0, t);
  row.points[static_cast<std::size_t>(t)] = centre;
  InterpolateLine(row, 0, t, s.gx);
  ExtrapolateLine(row, t, last, s.gx);
  ReferenceLine& column = s.Column(t);
  column.points[0] = RowPoint(s, 0, t);
  column.points[static_cast<std::size_t>(t)] = centre;
  InterpolateLine(column, 0, t, s.gy);
  ExtrapolateLine(column, t, last, s.gy);
  return IntersectLines(RowPoint(s, 0, last), RowPoint(s, t, last), ColumnPoint(s, 0, last), ColumnPoint(s, t, last),
                        s.bottomRight);
}

void BuildOuterGrid(CQrDecoder& decoder, PointF bottomRight) {
  SamplingState& s = decoder.sampling;
  const int last = s.size - 1;
  ReferenceLine& bottom = s.Row(s.size);
  bottom.points[0] = ColumnPoint(s, 0, last);
  bottom.points[static_cast<std::size_t>(last)] = bottomRight;
  InterpolateLine(bottom, 0, last, s.gx);
  ReferenceLine& right = s.Column(s.size);
  right.points[0] = RowPoint(s, 0, last);
  right.points[static_cast<std::size_t>(last)] = bottomRight;
  InterpolateLine(right, 0, last, s.gy);
}

bool BuildAlignmentGrid(CQrDecoder& decoder, int version) {
  SamplingState& s = decoder.sampling;
  const int last = s.size - 1;
  const std::span<const int> coordinates = symbol::AlignmentCoordinates(version);

  // Each further line starts from the finder-side edge line and the line through the patterns
  // beside the finders.
  for (const int c : coordinates) {
    ReferenceLine& row = s.Row(c);
    row.points[0] = ColumnPoint(s, 0, c);
    row.points[kFinderLine] = ColumnPoint(s, kFinderLine, c);
    InterpolateLine(row, 0, kFinderLine, s.gx);
    ReferenceLine& column = s.Column(c);
    column.points[0] = RowPoint(s, 0, c);
    column.points[kFinderLine] = RowPoint(s, kFinderLine, c);
    InterpolateLine(column, 0, kFinderLine, s.gy);
  }

  // Row by row from the top, left to right: each prediction extends the two lines placed last
  // above it and to its left.
  int rowBefore = 0;
  int rowPrevious = kFinderLine;
  for (const int b : coordinates) {
    int columnBefore = 0;
    int columnPrevious = kFinderLine;
    for (const int a : coordinates) {
      PointF predicted;
      if (!Predict(s, a, b, rowBefore, rowPrevious, columnBefore, columnPrevious, predicted)) return false;
      const PointF located = LocateAlignment(decoder, predicted);
      RowPoint(s, b, a) = located;
      ColumnPoint(s, a, b) = located;
      columnBefore = columnPrevious;
      columnPrevious = a;
    }
    rowBefore = rowPrevious;
    rowPrevious = b;
  }

  IndexList placed;
  placed.Add(0);
  placed.Add(kFinderLine);
  for (const int c : coordinates) placed.Add(c);
  for (const int c : coordinates) {
    CompleteLine(s.Row(c), placed.View(), last, s.gx);
    CompleteLine(s.Column(c), placed.View(), last, s.gy);
  }

  // The right column and bottom row: their finder-side ends from the finder corners, further
  // points where the extrapolated alignment lines reach them.
  ReferenceLine& right = s.Column(s.size);
  ReferenceLine& bottom = s.Row(s.size);
  right.points[0] = RowPoint(s, 0, last);
  right.points[kFinderLine] = RowPoint(s, kFinderLine, last);
  bottom.points[0] = ColumnPoint(s, 0, last);
  bottom.points[kFinderLine] = ColumnPoint(s, kFinderLine, last);
  for (const int c : coordinates) {
    right.points[static_cast<std::size_t>(c)] = RowPoint(s, c, last);
    bottom.points[static_cast<std::size_t>(c)] = ColumnPoint(s, c, last);
  }
  CompleteLine(right, placed.View(), last, s.gy);
  CompleteLine(bottom, placed.View(), last, s.gx);
  return true;
}

}  // namespace editor_decoder
