#pragma once
// The earlier engine's data stream: numeric, alphanumeric and 8-bit byte segments only.

#include "reader_engine/bit_reader.h"

namespace reader_lite {

// Decodes into the text attached to `reader`. Mode 0 ends the stream; a segment count of 0, a kanji
// or structured-append segment or any other mode fails the symbol, as does a failed read.
bool DecodeLiteDataStream(reader_engine::BitReader& reader, int version);

}  // namespace reader_lite
