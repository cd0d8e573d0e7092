#pragma once
// Reads a data bit stream back in the tests: bits most significant first, and the segment
// headers (mode indicator and character count) with the widths of a version group.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "symbol/data_modes.h"

namespace symbol_test {

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  unsigned Read(int width) {
    unsigned value = 0;
    for (int i = 0; i < width; ++i, ++position_) {
      value = (value << 1) | ((bytes_[static_cast<std::size_t>(position_ / 8)] >> (7 - position_ % 8)) & 1u);
    }
    return value;
  }
  int position() const { return position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  int position_ = 0;
};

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
inline std::vector<Segment> ReadSegments(std::span<const std::uint8_t> bytes, int bitCount, symbol::VersionGroup group) {
  constexpr std::pair<unsigned, symbol::DataMode> kIndicators[] = {
      {0b0001, symbol::kModeNumeric}, {0b0010, symbol::kModeAlphanumeric}, {0b0100, symbol::kModeByte}, {0b1000, symbol::kModeKanji}};
  std::vector<Segment> segments;
  BitReader reader(bytes);
  while (reader.position() + 4 <= bitCount) {
    const unsigned indicator = reader.Read(4);
    symbol::DataMode mode = symbol::kModeByte;
    bool known = false;
    for (const auto& [bits, m] : kIndicators) {
      if (bits == indicator) {
        mode = m;
        known = true;
      }
    }
    if (!known) break;
    const int count = static_cast<int>(reader.Read(symbol::CountIndicatorWidth(mode, group)));
    segments.push_back({mode, count});
    reader.Read(0);
    for (int skip = SegmentDataBits(mode, count); skip > 0; skip -= 16) reader.Read(skip < 16 ? skip : 16);
  }
  return segments;
}

}  // namespace symbol_test
