/*
 * Componentwise helpers on integer points, whose two ways of halving are not interchangeable
 * because they round differently.
 */
#pragma once
// Integer vector arithmetic on pixel points for the card-code locator.

#include <cstdint>

#include "reader_engine/blob_record.h"
#include "reader_engine/contour_analysis.h"

namespace reader_engine::card_geometry {

inline ContourPoint Add(ContourPoint p, ContourPoint q) { return {p.x + q.x, p.y + q.y}; }
inline ContourPoint Sub(ContourPoint p, ContourPoint q) { return {p.x - q.x, p.y - q.y}; }
// The shift rounds halves upward: 3 gives 2 and -3 gives -1, while Divide by 2 gives 1 and -1.
inline ContourPoint Half(ContourPoint v) { return {(v.x + 1) >> 1, (v.y + 1) >> 1}; }  // rounded halves
inline ContourPoint Scale(ContourPoint v, int factor) { return {v.x * factor, v.y * factor}; }
inline ContourPoint Divide(ContourPoint v, int divisor) { return {v.x / divisor, v.y / divisor}; }  // truncating

// Widened before multiplying, so large coordinates do not overflow 32 bits.
inline std::int64_t SquaredLength(ContourPoint v) { return std::int64_t{v.x} * v.x + std::int64_t{v.y} * v.y; }
inline std::int32_t Length(ContourPoint v) { return IntegerSqrt(SquaredLength(v)); }  // floored
inline std::int32_t Distance(ContourPoint p, ContourPoint q) { return Length(Sub(p, q)); }

}  // namespace reader_engine::card_geometry
