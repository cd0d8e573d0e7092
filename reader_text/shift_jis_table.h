#pragma once
// The reader's own Shift_JIS table: code page 932 (with the NEC and IBM extensions) as 9223
// UTF-16 values, indexed by lead row x 188 + trail index; the cells code page 932 leaves
// undefined hold U+30FB. Generated at build time from the system's CP932 converter.

#include <array>
#include <cstdint>
#include <optional>

namespace reader_text {

inline constexpr int kShiftJisTableSize = 9223;
inline constexpr int kShiftJisRowLength = 188;
inline constexpr char16_t kShiftJisUndefined = u'\u30FB';

extern const std::array<char16_t, kShiftJisTableSize> kShiftJisTable;

// 0x81-0x9F rows 0-30, 0xE0-0xEF rows 31-46, 0xF0-0xF9 again rows 37-46, 0xFA-0xFC rows 47-49.
constexpr std::optional<int> ShiftJisLeadRow(std::uint8_t lead) {
  if (lead >= 0x81 && lead <= 0x9F) return lead - 0x81;
  if (lead >= 0xE0 && lead <= 0xEF) return lead - 0xE0 + 31;
  if (lead >= 0xF0 && lead <= 0xF9) return lead - 0xF0 + 37;
  if (lead >= 0xFA && lead <= 0xFC) return lead - 0xFA + 47;
  return std::nullopt;
}

// 0x40-0x7E give 0-62, 0x7F also 62, 0x80-0xFC give 63-187.
constexpr std::optional<int> ShiftJisTrailIndex(std::uint8_t trail) {
  if (trail >= 0x40 && trail <= 0x7F) return trail == 0x7F ? 62 : trail - 0x40;
  if (trail >= 0x80 && trail <= 0xFC) return trail - 0x80 + 63;
  return std::nullopt;
}

}  // namespace reader_text
