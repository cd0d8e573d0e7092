#pragma once
// Fixed-point helpers of the locators: vectors and positions in 1/1024 pixel, rounded to whole
// pixels to the nearest, halves upwards (towards +infinity, also for negative values).

#include <cstdint>

#include "reader_engine/point.h"

namespace reader_engine {

inline constexpr int kFixedShift = 10;
inline constexpr std::int64_t kFixedOne = 1 << kFixedShift;

// numerator / denominator rounded to the nearest integer, halves upwards; denominator > 0.
constexpr std::int64_t RoundDiv(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t twice = 2 * numerator + denominator;
  const std::int64_t den = 2 * denominator;
  return twice >= 0 ? twice / den : -((-twice + den - 1) / den);
}

// A 1/1024-pixel value to the nearest pixel (arithmetic shift, so negatives round the same way).
constexpr std::int32_t FixedToPixel(std::int64_t fixed) {
  return static_cast<std::int32_t>((fixed + kFixedOne / 2) >> kFixedShift);
}

constexpr FixedPoint ToFixed(ContourPoint p) { return {p.x * kFixedOne, p.y * kFixedOne}; }
constexpr ContourPoint ToPixel(FixedPoint p) { return {FixedToPixel(p.x), FixedToPixel(p.y)}; }

}  // namespace reader_engine
