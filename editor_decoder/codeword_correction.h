#pragma once
// Reading the codewords of a sampled symbol and correcting its Reed-Solomon blocks.
//
// The sampler hands over an unmasked module matrix in which bit 0 of a cell is the module
// (1 dark) and kFunctionFlag marks the function-pattern cells that carry no data; the flag is the
// symbol model's own function-cell bit, so symbol::LayFunctionPatterns can mark them. The blocks are
// corrected with Peterson-Gorenstein-Zierler, never beyond the correctable count t that the
// version table gives for the block type, so that a damaged symbol is rejected rather than
// "corrected" into the wrong text. The camera reader's decoder (reader_engine/reed_solomon.h) is a
// different algorithm that corrects up to half the check codewords.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "symbol/module_matrix.h"
#include "symbol/version_table.h"

namespace editor_decoder {

// Marks a function-pattern module in the sampled matrix; such cells are never read as data.
inline constexpr std::uint8_t kFunctionFlag = symbol::kCellFunction;

inline constexpr int kMaxCodewords = symbol::kMaxTotalCodewords;

// The largest number of unknowns of a block's linear systems (t never exceeds 15).
inline constexpr int kMaxCorrectable = 15;

// Holds first the blocks one after another and, after ReadCodewords succeeded, the data
// codewords of all blocks in block order, dataCount of them.
struct CodewordBuffer {
  std::array<std::uint8_t, kMaxCodewords> bytes{};
  int dataCount = 0;
  int correctedCount = 0;  // codewords the correction changed, over all blocks

  std::span<const std::uint8_t> data() const {
    return std::span<const std::uint8_t>(bytes).first(static_cast<std::size_t>(dataCount));
  }
};

// Reads the version's codewords out of `matrix` in placement order, de-interleaves them into
// blocks and corrects every block. True when every block is valid or was corrected; the data
// codewords are then in buffer.data().
bool ReadCodewords(const symbol::ModuleMatrix& matrix, int version, int level, CodewordBuffer& buffer);

// True when `block` (n bytes, k of them data) is valid or has been corrected in place with at
// most t errors.
bool CorrectBlock(int n, int k, std::span<std::uint8_t> block, int t);

// True when the block divided by the generator of its n - k check codewords leaves no remainder.
bool CheckBlock(int n, int k, std::span<const std::uint8_t> block);

// Locates and repairs up to t errors from the syndromes S_0 .. S_(2t-1); true when the repaired
// block checks. The block is left unchanged when it returns false.
bool FindErrors(int n, int k, std::span<std::uint8_t> block, int t, std::span<const std::uint8_t> syndromes);

// An augmented size x (size + 1) system over GF(256), row-major, size <= kMaxCorrectable.
struct GfSystem {
  int size = 0;
  std::array<std::array<std::uint8_t, kMaxCorrectable + 1>, kMaxCorrectable> rows{};
};

// Gaussian elimination without row exchange, then back substitution; nothing on a zero pivot.
std::optional<std::array<std::uint8_t, kMaxCorrectable>> SolveGf(GfSystem system);

}  // namespace editor_decoder
