/*
 * Gathers the block structure of a version and level into the CodewordLayout from which the
 * header's position functions calculate; the first block type alone supplies ecPerBlock, as both
 * types share it.
 */
#include "symbol/interleaving.h"

namespace symbol {

CodewordLayout CodewordLayoutOf(int version, int level) {
  if (!IsValidVersion(version) || !IsValidLevel(level)) return {};
  const BlockSpecPair blocks = BlockSpecs(version, level);
  return {
      .totalCodewords = TotalCodewords(version),
      .dataCodewords = DataCodewords(version, level),
      .blockCount = blocks.first.count + blocks.second.count,
      .firstTypeBlocks = blocks.first.count,
      .firstTypeData = blocks.first.dataCodewords,
      .ecPerBlock = blocks.first.totalCodewords - blocks.first.dataCodewords,
  };
}

}  // namespace symbol
