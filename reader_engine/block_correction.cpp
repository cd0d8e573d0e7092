/*
 * Gathers each block's interleaved codewords into a scratch buffer, corrects them there and joins
 * the data parts in block order.
 */
#include "reader_engine/block_correction.h"

#include <algorithm>

#include "symbol/interleaving.h"

namespace reader_engine {

bool CorrectBlocks(RsDecoder& rs, int version, int ecLevel, std::span<const std::uint8_t> codewords,
                   std::span<std::uint8_t> block, std::span<std::uint8_t> data, int* corrected) {
  const symbol::CodewordLayout layout = symbol::CodewordLayoutOf(version, ecLevel);
  if (layout.blockCount == 0 || codewords.size() != static_cast<std::size_t>(layout.totalCodewords) ||
      data.size() < codewords.size()) {
    return false;
  }
  // The zeros remain behind the joined data, where the bit reader expects zero codewords.
  std::fill(data.begin(), data.end(), 0);
  std::size_t out = 0;
  for (int b = 0; b < layout.blockCount; ++b) {
    const int dataCount = symbol::BlockDataCount(layout, b);
    const auto length = static_cast<std::size_t>(dataCount + layout.ecPerBlock);
    if (length > block.size()) return false;
    for (int i = 0; i < dataCount; ++i) {
      block[static_cast<std::size_t>(i)] =
          codewords[static_cast<std::size_t>(symbol::DataCodewordPosition(layout, b, i))];
    }
    for (int i = 0; i < layout.ecPerBlock; ++i) {
      block[static_cast<std::size_t>(dataCount + i)] =
          codewords[static_cast<std::size_t>(symbol::EcCodewordPosition(layout, b, i))];
    }
    RsInit(rs, block.first(length), layout.ecPerBlock);
    // One failed block fails the whole symbol; `data` and `*corrected` then already hold the
    // earlier blocks' results.
    if (!RsCorrect(rs)) return false;
    // Adds to the caller's value, so the caller sets the start.
    if (corrected != nullptr) *corrected += rs.errorCount;
    std::copy_n(block.begin(), dataCount, data.begin() + static_cast<std::ptrdiff_t>(out));
    // Blocks may differ in length: after data counts of 15 and 16 the third block starts at
    // data[31].
    out += static_cast<std::size_t>(dataCount);
  }
  return true;
}

}  // namespace reader_engine
