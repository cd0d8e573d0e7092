#pragma once
// The per-version table of QR Code Model 2: capacities, block structure and alignment-pattern
// coordinates, indexed by version number (1 to 40) and EcLevel code. Shared by the encoder and
// both decoders; constant data, nothing here depends on who reads it.

#include <array>
#include <span>

#include "symbol/module_matrix.h"

namespace symbol {

inline constexpr int kMaxTotalCodewords = 3706;  // version 40
inline constexpr int kMaxDataCodewords = 2956;   // version 40-L
inline constexpr int kMaxBlockCodewords = 153;   // the longest block of any version
inline constexpr int kMaxBlockDataCodewords = 123;
inline constexpr int kMaxBlockEcCodewords = 30;
inline constexpr int kMaxBlocks = 81;               // version 40-H
inline constexpr int kMaxAlignmentCoordinates = 6;  // coordinate 6 is not stored

// One type of block of a (version, level): `count` blocks of `totalCodewords` each, of which
// `dataCodewords` carry data; `correctableErrors` is the standard's error-correction capacity r.
struct BlockSpec {
  int count;
  int totalCodewords;
  int dataCodewords;
  int correctableErrors;
};

struct SymbolVersionInfo {
  int version;
  int totalCodewords;
  std::array<int, 4> dataCodewords;                                // by EcLevel
  int alignmentCount;                                              // coordinates other than 6
  std::array<int, kMaxAlignmentCoordinates> alignmentCoordinates;  // ascending, 0 beyond the count
  std::array<BlockSpec, 4> firstBlocks;                            // by EcLevel
  std::array<BlockSpec, 4> secondBlocks;                           // by EcLevel; all zero when every block has one size
};

struct BlockSpecPair {
  BlockSpec first;
  BlockSpec second;
};

// Groups of versions that share count-indicator widths and the encoder's mode thresholds.
enum VersionGroup : int { kGroupVersions1To9 = 0, kGroupVersions10To26 = 1, kGroupVersions27To40 = 2 };
inline constexpr int kVersionGroupCount = 3;

constexpr bool IsValidVersion(int version) { return version >= 1 && version <= kMaxVersion; }
constexpr bool IsValidLevel(int level) { return level >= kLevelL && level <= kLevelH; }

// Row of a version 1 to 40; row 0 (all zero) for any other value.
const SymbolVersionInfo& VersionInfo(int version);

int TotalCodewords(int version);
int DataCodewords(int version, int level);
BlockSpecPair BlockSpecs(int version, int level);

// Alignment-pattern centre coordinates of a version, without the 6 that every version >= 2 has.
std::span<const int> AlignmentCoordinates(int version);

constexpr VersionGroup VersionGroupOf(int version) {
  return version >= 27 ? kGroupVersions27To40 : version >= 10 ? kGroupVersions10To26 : kGroupVersions1To9;
}
constexpr int FirstVersionOf(VersionGroup group) {
  constexpr std::array<int, kVersionGroupCount> kFirst{1, 10, 27};
  return kFirst[static_cast<std::size_t>(group)];
}
constexpr int LastVersionOf(VersionGroup group) {
  constexpr std::array<int, kVersionGroupCount> kLast{9, 26, 40};
  return kLast[static_cast<std::size_t>(group)];
}

}  // namespace symbol
