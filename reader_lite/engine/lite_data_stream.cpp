/*
 * Reads the segments of a QR bit stream one after another, decoding each into the reader's text
 * until the end mode or an error.
 */
#include "reader_lite/engine/lite_data_stream.h"

#include "reader_engine/data_stream.h"
#include "symbol/data_modes.h"

namespace reader_lite {

bool DecodeLiteDataStream(reader_engine::BitReader& reader, int version) {
  // Bounds the loop by the number of bits: 10 codewords allow 80 segments, more than fit, as each
  // segment takes several bits.
  const int itemLimit = 8 * static_cast<int>(reader.codewords.size());
  for (int item = 0; item < itemLimit; ++item) {
    const int indicator = reader_engine::ReadBits(reader, symbol::kModeIndicatorBits);
    if (indicator < 0) return false;
    // Recorded before the checks, so it also holds a mode that fails the symbol.
    reader.lastMode = indicator;
    if (indicator == reader_engine::kStreamEnd) return true;
    if (indicator != reader_engine::kStreamNumeric && indicator != reader_engine::kStreamAlphanumeric &&
        indicator != reader_engine::kStreamByte) {
      return false;
    }
    const int count = reader_engine::ReadBits(reader, reader_engine::CharacterCountBits(indicator, version));
    if (count <= 0) return false;
    if (!reader_engine::DecodeSegment(reader, indicator, count)) return false;
  }
  return true;
}

}  // namespace reader_lite
