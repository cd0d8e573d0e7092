#pragma once
// Plain records that the location and sampling stages hand each other: image points,
// finder candidates and symbol candidates.

#include <array>
#include <cmath>

namespace editor_decoder {

// A position in pixel coordinates of the current image (x right, y down). Pixel k covers the
// interval k to k + 1, so a boundary between two pixels has an integral coordinate.
struct PointF {
  float x = 0;
  float y = 0;
};

constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
constexpr PointF operator*(PointF a, float s) { return {a.x * s, a.y * s}; }
constexpr PointF operator*(float s, PointF a) { return {a.x * s, a.y * s}; }
constexpr PointF operator/(PointF a, float s) { return {a.x / s, a.y / s}; }

inline float Distance(PointF a, PointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The centre of a pattern that passed the 1:1:3:1:1 run test across and along.
struct FinderCandidate {
  float x = 0;
  float y = 0;
  int used = 0;  // set once a symbol using this finder has been read
};

// Corner order within one finder, in the symbol's own orientation.
enum Corner : int { kTopLeft = 0, kTopRight = 1, kBottomRight = 2, kBottomLeft = 3 };

using FinderCorners = std::array<PointF, 4>;

// Three finders that form a plausible symbol, with their outer corners and what the format
// and version information said about it.
struct SymbolCandidate {
  int c0 = 0;                              // corner finder, top left in the symbol's orientation
  int c1 = 0;                              // top right
  int c2 = 0;                              // bottom left
  std::array<FinderCorners, 3> corners{};  // of c0, c1, c2
  int version = 0;
  int level = 0;  // EcLevel code
  int mask = 0;
};

}  // namespace editor_decoder
