#pragma once
// Reads the corrected data codewords as a bit stream, most significant bit first, and collects the
// bytes the data stream decodes into text1.

#include <cstdint>
#include <span>

namespace reader_engine {

struct BitReader {
  std::span<const std::uint8_t> codewords;  // data codewords, then zero codewords
  int index;                                // current codeword
  int bit;                                  // next bit within it, 7 = most significant
  std::span<char> text;                     // output, NUL-terminated; one byte stays for the NUL
  int textLength;
  std::uint8_t parity;  // XOR of the bytes appended while structured append is active
  bool accumulateParity;
  int lastMode;
};

// Starts at the first bit of `codewords`, with no text attached yet.
void SetUpBitReader(BitReader& reader, std::span<const std::uint8_t> codewords);

// Makes `text` the (empty) output and restarts the parity.
void AttachText(BitReader& reader, std::span<char> text);

// The next `count` (1 to 16) bits, or -1. A read fails when no codeword is left, or when it would
// use the last bit of a codeword that has no successor: the final codeword is never read to its
// end, which is harmless because the stream is always followed by error-correction padding.
int ReadBits(BitReader& reader, int count);

// Appends one byte to the text (dropped once the text is full) and to the parity.
void AppendByte(BitReader& reader, char byte);

}  // namespace reader_engine
