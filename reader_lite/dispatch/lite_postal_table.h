#pragma once
// The earlier reader's postal table: the 27 counties and cities (codes 1 ... 27), then the 368
// postal codes 100 ... 983 in ascending order with their full county-and-district names, built
// from the current reader's district names so that both readers name a code alike.

#include <array>
#include <cstdint>
#include <span>

namespace reader_lite {

inline constexpr int kPostalEntryCount = 395;
inline constexpr int kCountyEntryCount = 27;
inline constexpr int kPostalNameUnits = 7;  // six characters and the terminator

struct LitePostalEntry {
  std::int32_t code;
  std::array<char16_t, kPostalNameUnits> name;
};

const std::array<LitePostalEntry, kPostalEntryCount>& LitePostalTable();

// Entry index of the code (binary search over all 395 entries), -1 when absent.
int FindPostalIndex(int code);

}  // namespace reader_lite
