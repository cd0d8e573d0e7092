/*
 * Takes the square root in double, then steps it to the exact floor, since large values round in
 * conversion.
 */
#include "reader_engine/point.h"

#include <cmath>

namespace reader_engine {

std::int32_t IntegerSqrt(std::int64_t value) {
  if (value <= 0) return 0;
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return static_cast<std::int32_t>(root);
}

}  // namespace reader_engine
