#pragma once
// Reads the segment headers (mode indicator and character count) of a data bit stream back in the
// tests, with the count widths of a version group.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "symbol/bit_stream.h"
#include "symbol/data_modes.h"

namespace symbol_test {

struct Segment {
  symbol::DataMode mode;
  int count;
  bool operator==(const Segment&) const = default;
};

// Bits of a segment's data after its header, by mode and character count.
inline int SegmentDataBits(symbol::DataMode mode, int count) {
  switch (mode) {
    case symbol::kModeNumeric: return 10 * (count / 3) + (count % 3 == 2 ? 7 : count % 3 == 1 ? 4 : 0);
    case symbol::kModeAlphanumeric: return 11 * (count / 2) + 6 * (count % 2);
    case symbol::kModeByte: return 8 * count;
    case symbol::kModeKanji: return 13 * count;
  }
  return 0;
}

// The segments of a stream of `bitCount` bits written for `group`.
inline std::vector<Segment> ReadSegments(std::span<const std::uint8_t> bytes, int bitCount,
                                         symbol::VersionGroup group) {
  constexpr std::pair<int, symbol::DataMode> kIndicators[] = {{0b0001, symbol::kModeNumeric},
                                                              {0b0010, symbol::kModeAlphanumeric},
                                                              {0b0100, symbol::kModeByte},
                                                              {0b1000, symbol::kModeKanji}};
  std::vector<Segment> segments;
  int position = 0;
  while (position + 4 <= bitCount) {
    const int indicator = symbol::GetBits(bytes, position, 4);
    position += 4;
    symbol::DataMode mode = symbol::kModeByte;
    bool known = false;
    for (const auto& [bits, m] : kIndicators) {
      if (bits == indicator) {
        mode = m;
        known = true;
      }
    }
    if (!known) break;
    const int width = symbol::CountIndicatorWidth(mode, group);
    const int count = symbol::GetBits(bytes, position, width);
    if (count < 0) break;
    segments.push_back({mode, count});
    position += width + SegmentDataBits(mode, count);
  }
  return segments;
}

}  // namespace symbol_test
