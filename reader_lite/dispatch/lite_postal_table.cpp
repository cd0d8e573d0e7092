/*
 * Builds one table of postal codes and names from the current reader's arrays and finds a code in
 * it by halving. The search needs ascending codes; the building does not sort, so the order is
 * that of the source arrays.
 */
#include "reader_lite/dispatch/lite_postal_table.h"

#include <algorithm>

#include "reader/core/postal_district.h"

namespace reader_lite {
namespace {

// The county entries of the current reader's tables: their codes 1 ... 27 and three-character names.
constexpr int kFirstCountyIndex = reader::kFirstDistrictIndex - kCountyEntryCount;

// Copies six of the eight units; the seventh stays 0 from the initialisation and ends the name.
LitePostalEntry EntryOf(int code, const std::array<char16_t, 8>& name) {
  LitePostalEntry entry{code, {}};
  std::copy_n(name.begin(), kPostalNameUnits - 1, entry.name.begin());
  return entry;
}

std::array<LitePostalEntry, kPostalEntryCount> BuildTable() {
  std::array<LitePostalEntry, kPostalEntryCount> table{};
  int next = 0;
  // The index range must not hold more than kPostalEntryCount entries, since the writes below are
  // unchecked.
  for (int index = kFirstCountyIndex; index <= reader::kLastDistrictIndex; ++index) {
    std::array<char16_t, 8> name{};
    if (index < reader::kFirstDistrictIndex) {
      reader::DecodeDistrictEntry(reader::PostalNames[static_cast<std::size_t>(index)], name);
    } else {
      reader::DistrictName(index, name);
    }
    table[static_cast<std::size_t>(next++)] = EntryOf(reader::PostalCodes[static_cast<std::size_t>(index)], name);
  }
  return table;
}

}  // namespace

const std::array<LitePostalEntry, kPostalEntryCount>& LitePostalTable() {
  // Built on the first call; later calls share the same table.
  static const std::array<LitePostalEntry, kPostalEntryCount> table = BuildTable();
  return table;
}

int FindPostalIndex(int code) {
  const auto& table = LitePostalTable();
  int low = 0;
  int high = kPostalEntryCount - 1;
  while (low <= high) {
    // Rounded up: 0 and 394 give index 197, which is the 198th entry.
    const int middle = (low + high + 1) / 2;  // entry 198 first
    const int found = table[static_cast<std::size_t>(middle)].code;
    if (found == code) return middle;
    if (found < code) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

}  // namespace reader_lite
