#pragma once
// Byte classes that decide the data mode of each part of a Shift_JIS content.

#include "symbol/alphanumeric.h"

namespace symbol {

constexpr bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

constexpr bool IsAlphanumeric(unsigned char byte) { return AlphanumericValue(byte) >= 0; }

// A double-byte character the kanji mode can carry: lead byte 0x81-0x9F or 0xE0-0xEB and trail
// byte from 0x40, ending at 0x9FFC and 0xEBBF. Other trail bytes of those leads are accepted on
// purpose; the kanji value computation maps every such pair to a distinct 13-bit value.
constexpr bool IsKanjiPair(unsigned char lead, unsigned char trail) {
  const bool leadInRange = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEB);
  if (!leadInRange || trail < 0x40) return false;
  if (lead == 0x9F) return trail <= 0xFC;
  if (lead == 0xEB) return trail <= 0xBF;
  return true;
}

}  // namespace symbol
