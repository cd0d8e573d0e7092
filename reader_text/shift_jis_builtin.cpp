/*
 * Walks the string once, mapping single bytes arithmetically and passing each remaining byte with
 * its successor to a row-and-column table lookup.
 */
#include "reader_text/shift_jis_builtin.h"

#include <cstdint>

#include "reader_text/shift_jis_table.h"

namespace reader_text {
namespace {

constexpr char16_t kOutsideTable = u'?';
// Shifts 0xA1-0xDF onto U+FF61-U+FF9F: 0xB1 + 0xFEC0 = 0xFF71.
constexpr char16_t kHalfWidthKatakanaOffset = 0xFEC0;

char16_t LookUp(std::uint8_t lead, std::uint8_t trail) {
  const auto row = ShiftJisLeadRow(lead);
  const auto column = ShiftJisTrailIndex(trail);
  if (!row || !column) return kOutsideTable;
  // Lead 0x88 with trail 0x9F: row 7, column 94, index 7 x 188 + 94 = 1410.
  const int index = *row * kShiftJisRowLength + *column;
  return index < kShiftJisTableSize ? kShiftJisTable[static_cast<std::size_t>(index)] : kShiftJisUndefined;
}

}  // namespace

std::u16string ConvertShiftJisBuiltIn(std::string_view bytes) {
  std::u16string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (byte <= 0x80) {
      out.push_back(byte);
    } else if (byte >= 0xA1 && byte <= 0xDF) {
      out.push_back(static_cast<char16_t>(byte + kHalfWidthKatakanaOffset));
    } else {
      if (i + 1 == bytes.size()) break;
      // The trail is consumed even when the lookup fails, so a bad pair yields one character.
      out.push_back(LookUp(byte, static_cast<std::uint8_t>(bytes[++i])));
    }
  }
  return out;
}

}  // namespace reader_text
