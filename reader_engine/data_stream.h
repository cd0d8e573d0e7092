#pragma once
// Turns the data codewords of a symbol into text1 (the decoded bytes: digits and alphanumerics as
// ASCII, bytes as they are, kanji as Shift_JIS) and text2 (a structured-append or data header).

#include "reader_engine/bit_reader.h"
#include "reader_engine/engine_result.h"

namespace reader_engine {

// Mode indicators the reader acts on.
enum StreamMode : int {
  kStreamEnd = 0,
  kStreamNumeric = 1,
  kStreamAlphanumeric = 2,
  kStreamStructuredAppend = 3,
  kStreamByte = 4,
  kStreamFnc1First = 5,
  kStreamEci = 7,
  kStreamKanji = 8,
  kStreamFnc1Second = 9,
  kStreamDataHeader = 15,
};

// The modes a data stream is read with. The design's set ends the stream at any other indicator;
// the further attempts also read the modes of GS1 and industry symbols (FNC1 in first or second
// position: the alphanumeric "%" becomes the field separator 0x1D and "%%" a "%"; the
// application indicator of the second position is read and not shown) and the ECI designator
// (read past; the bytes that follow are kept as they are).
enum class StreamModes { kDesigned, kAlsoFnc1AndEci };

// Width of the character count of a numeric, alphanumeric, byte or kanji segment.
int CharacterCountBits(int indicator, int version);

// Appends the `count` characters of one numeric, alphanumeric, byte or kanji segment; false when
// a read fails or an alphanumeric value lies outside the set.
bool DecodeSegment(BitReader& reader, int indicator, int count);

// `reader` is set up on the data codewords and on text1. False when a read fails, a
// structured-append header is inconsistent or an alphanumeric value lies outside the set.
bool DecodeDataStream(BitReader& reader, int version, EngineText text1, EngineText text2,
                      StreamModes modes = StreamModes::kDesigned);

}  // namespace reader_engine
