/*
 * Setting up a reader over the codewords also detaches any text, so AttachText must follow before
 * AppendByte can store anything. ReadBits moves a byte index and a bit position that runs from 7
 * down to 0; a refused read returns -1 and leaves both where they were.
 */
#include "reader_engine/bit_reader.h"

namespace reader_engine {

void SetUpBitReader(BitReader& reader, std::span<const std::uint8_t> codewords) {
  reader.codewords = codewords;
  reader.index = 0;
  reader.bit = 7;
  reader.lastMode = 0;
  AttachText(reader, {});
}

void AttachText(BitReader& reader, std::span<char> text) {
  reader.text = text;
  reader.textLength = 0;
  if (!text.empty()) text[0] = '\0';
  reader.parity = 0;
  reader.accumulateParity = false;
}

int ReadBits(BitReader& reader, int count) {
  const int size = static_cast<int>(reader.codewords.size());
  if (count < 1 || count > 16 || reader.index >= size) return -1;
  const int remaining = reader.bit + 1 + 8 * (size - 1 - reader.index);
  // With one fresh codeword `remaining` is 8, so 7 bits can be read but a request for 8 fails.
  if (count >= remaining) return -1;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    value = (value << 1) | ((reader.codewords[static_cast<std::size_t>(reader.index)] >> reader.bit) & 1);
    if (--reader.bit < 0) {
      reader.bit = 7;
      ++reader.index;
    }
  }
  return value;
}

void AppendByte(BitReader& reader, char byte) {
  // A buffer of 4 takes three bytes and the NUL; a dropped byte also stays out of the parity.
  if (reader.textLength + 1 >= static_cast<int>(reader.text.size())) return;
  reader.text[static_cast<std::size_t>(reader.textLength++)] = byte;
  reader.text[static_cast<std::size_t>(reader.textLength)] = '\0';
  if (reader.accumulateParity) reader.parity ^= static_cast<std::uint8_t>(byte);
}

}  // namespace reader_engine
