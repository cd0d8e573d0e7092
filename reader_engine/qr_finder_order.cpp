/*
 * Takes the finder opposite the triangle's longest side as A, then settles which of the other two
 * is B and which is C. The second step looks only at relative positions, with y growing downwards,
 * and swaps the pair when A, B, C would not run clockwise.
 */
#include "reader_engine/qr_finder_order.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace reader_engine {
namespace {

// A is the corner opposite the longest side.
FinderRoles FindCornerFinder(const std::array<ContourPoint, 3>& p) {
  const std::int64_t c = SquaredDistance(p[0], p[1]);
  const std::int64_t f = SquaredDistance(p[0], p[2]);
  const std::int64_t l = SquaredDistance(p[1], p[2]);
  // Without a single longest side among these two cases, candidate 0 becomes A, so ties also end
  // there.
  if (f < c && l < c) return {2, 1, 0};
  if (f > c && f > l) return {1, 2, 0};
  return {0, 2, 1};
}

// For symbols near an axis-aligned orientation the side on which A lies decides; for the rest,
// the diagonal cases below.
bool MustSwap(ContourPoint a, ContourPoint b, ContourPoint c) {
  if (a.x < b.x && a.x < c.x) return c.y < b.y;
  if (a.x > b.x && a.x > c.x) return b.y < c.y;
  if (a.y < b.y && a.y < c.y) return b.x < c.x;
  if (a.y > b.y && a.y > c.y) return c.x < b.x;
  const int dBx = std::abs(a.x - b.x), dCx = std::abs(a.x - c.x);
  const int dBy = std::abs(a.y - b.y), dCy = std::abs(a.y - c.y);
  const int dx = std::abs(c.x - b.x), dy = std::abs(c.y - b.y);
  // B lies roughly above or below A and C beside it. With A (10,10), B (10,50) and C (50,10) the
  // first group holds, so B and C are swapped.
  if (dBx < dCx && dBx < dx && dCy < dBy && dCy < dy) {
    return (a.x < c.x && b.x < c.x && a.y < b.y && c.y < b.y) || (c.x < a.x && c.x < b.x && b.y < a.y && b.y < c.y);
  }
  if (dBy < dCy && dBy < dy && dCx < dBx && dCx < dx) {
    return (a.y < c.y && b.y < c.y && b.x < a.x && b.x < c.x) || (c.y < a.y && c.y < b.y && a.x < b.x && c.x < b.x);
  }
  return false;
}

}  // namespace

FinderRoles AssignFinderRoles(const std::array<ContourPoint, 3>& centroids) {
  FinderRoles roles = FindCornerFinder(centroids);
  if (MustSwap(centroids[static_cast<std::size_t>(roles.a)], centroids[static_cast<std::size_t>(roles.b)],
               centroids[static_cast<std::size_t>(roles.c)])) {
    std::swap(roles.b, roles.c);
  }
  return roles;
}

}  // namespace reader_engine
