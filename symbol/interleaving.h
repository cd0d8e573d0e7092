#pragma once
// How the data and error-correction codewords of a (version, level) are cut into blocks and
// interleaved into the symbol's codeword sequence. Decoders use the same positions to take the
// sequence apart again.

#include "symbol/version_table.h"

namespace symbol {

struct CodewordLayout {
  int totalCodewords;   // length of the codeword sequence
  int dataCodewords;    // D
  int blockCount;       // B = first-type + second-type blocks
  int firstTypeBlocks;  // blocks of n data codewords; they come first
  int firstTypeData;    // n; second-type blocks carry n + 1
  int ecPerBlock;       // E, the same for both types
};

// All zero for a version or level out of range.
CodewordLayout CodewordLayoutOf(int version, int level);

// Data codewords of block b (n or n + 1).
constexpr int BlockDataCount(const CodewordLayout& layout, int block) {
  return layout.firstTypeData + (block >= layout.firstTypeBlocks ? 1 : 0);
}

// Offset of block b's first data codeword among the D data codewords in stream order.
constexpr int BlockDataOffset(const CodewordLayout& layout, int block) {
  const int secondBefore = block > layout.firstTypeBlocks ? block - layout.firstTypeBlocks : 0;
  return block * layout.firstTypeData + secondBefore;
}

// Position in the codeword sequence of data codeword i of block b.
constexpr int DataCodewordPosition(const CodewordLayout& layout, int block, int i) {
  if (i < layout.firstTypeData) return i * layout.blockCount + block;
  return layout.firstTypeData * layout.blockCount + (block - layout.firstTypeBlocks);
}

// Position in the codeword sequence of error-correction codeword i of block b.
constexpr int EcCodewordPosition(const CodewordLayout& layout, int block, int i) {
  return layout.dataCodewords + i * layout.blockCount + block;
}

}  // namespace symbol
