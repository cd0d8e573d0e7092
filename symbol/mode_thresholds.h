#pragma once
// Run lengths at which the encoder's segmentation switches data modes, per VersionGroup. They are
// where a switch starts to save bits with that group's count-indicator widths.

#include <array>

#include "symbol/version_table.h"

namespace symbol {

struct ModeThresholds {
  int digitLookAheadForByte;          // T1: a non-alphanumeric byte this close to a digit makes byte mode
  int digitLookAheadForAlphanumeric;  // T2: a letter or symbol this close to a digit makes alphanumeric
  int letterLookAheadForByte;         // T3: a non-alphanumeric byte this close to a letter makes byte mode
  int digitRunEndingAlphanumeric;     // T4
  int digitRunEndingByte;             // T5
  int alphanumericRunEndingByte;      // T6
};

//                                                      T1  T2  T3  T4  T5  T6
// clang-format off
inline constexpr std::array<ModeThresholds, kVersionGroupCount> kModeThresholds{{
    /* versions  1-9  */ {4, 7, 6, 13, 6, 11},
    /* versions 10-26 */ {4, 8, 7, 15, 8, 15},
    /* versions 27-40 */ {5, 9, 8, 17, 9, 16},
}};
// clang-format on

constexpr const ModeThresholds& ThresholdsOf(VersionGroup group) {
  return kModeThresholds[static_cast<std::size_t>(group)];
}

}  // namespace symbol
