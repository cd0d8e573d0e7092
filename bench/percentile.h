#pragma once
// The share-th value of the sorted timings (0.5 the median), nearest rank; 0 for none.

#include <algorithm>
#include <vector>

inline double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}
