#pragma once
// Takes the interleaved codeword sequence of a symbol apart into its Reed-Solomon blocks (short
// blocks first, long blocks last), corrects each and joins their data codewords.

#include <cstdint>
#include <span>

#include "reader_engine/reed_solomon.h"

namespace reader_engine {

// `codewords` is the whole sequence of a (version, level); `block` scratch room for the longest
// block. On success `data` holds the data codewords followed by zeros up to codewords.size() and
// the result is true; any block that cannot be corrected gives false. A given `corrected` has the
// number of codewords corrected added to it.
bool CorrectBlocks(RsDecoder& rs, int version, int ecLevel, std::span<const std::uint8_t> codewords,
                   std::span<std::uint8_t> block, std::span<std::uint8_t> data, int* corrected = nullptr);

}  // namespace reader_engine
