#pragma once
// The engine's one point type, for positions and the vectors between them, and the arithmetic
// the locators share. Whole pixels take 32 bits (ContourPoint); positions in fractions of a pixel
// take 64 (FixedPoint: 1/1024 pixel in fixed_point.h, 1/16 pixel for the run-length finders), so
// their products cannot overflow.

#include <cstdint>
#include <type_traits>

namespace reader_engine {

template <typename T>
struct Point {
  T x;
  T y;
};

using ContourPoint = Point<std::int32_t>;
using FixedPoint = Point<std::int64_t>;

template <typename T>
constexpr Point<T> operator+(Point<T> p, Point<T> q) {
  return {p.x + q.x, p.y + q.y};
}
template <typename T>
constexpr Point<T> operator-(Point<T> p, Point<T> q) {
  return {p.x - q.x, p.y - q.y};
}
template <typename T>
constexpr Point<T> Scale(Point<T> v, std::type_identity_t<T> factor) {
  return {v.x * factor, v.y * factor};
}
// Each coordinate divided, truncating towards zero.
template <typename T>
constexpr Point<T> Divide(Point<T> v, std::type_identity_t<T> divisor) {
  return {v.x / divisor, v.y / divisor};
}

// Products in 64 bits whatever the coordinates' width.
template <typename T>
constexpr std::int64_t Dot(Point<T> p, Point<T> q) {
  return std::int64_t{p.x} * q.x + std::int64_t{p.y} * q.y;
}
template <typename T>
constexpr std::int64_t Cross(Point<T> p, Point<T> q) {
  return std::int64_t{p.x} * q.y - std::int64_t{p.y} * q.x;
}
template <typename T>
constexpr std::int64_t SquaredLength(Point<T> v) {
  return Dot(v, v);
}
template <typename T>
constexpr std::int64_t SquaredDistance(Point<T> p, Point<T> q) {
  return SquaredLength(p - q);
}

// Floor of the square root; 0 for values below 1.
std::int32_t IntegerSqrt(std::int64_t value);

template <typename T>
std::int32_t Length(Point<T> v) {
  return IntegerSqrt(SquaredLength(v));
}
template <typename T>
std::int32_t Distance(Point<T> p, Point<T> q) {
  return Length(p - q);
}

}  // namespace reader_engine
