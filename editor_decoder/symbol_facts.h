#pragma once
// What the decoder knew of a symbol it read, besides its text: for callers that report more than
// the text (the command line's machine-readable output).

#include <array>
#include <optional>

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

// Where a read symbol lies: its outer corners top left, top right, bottom right and bottom left
// in its own orientation, in pixel coordinates of the image it was read from. The bottom right
// corner, which has no finder, is where the other three put it.
using SymbolOutline = std::array<PointF, 4>;

// The header of a symbol that is one part of a structured-append series.
struct StructuredAppendHeader {
  int index = 0;  // 0 for the first part
  int total = 0;
  int parity = 0;
};

struct SymbolFacts {
  int version = 0;
  int level = 0;  // symbol::EcLevel
  int mask = 0;
  int correctedCodewords = 0;  // over all blocks
  std::optional<StructuredAppendHeader> structuredAppend;
  // Absent when the symbol was read from a picture made from the caller's (mirrored, inside a
  // margin, at twice its size), whose pixels are not the caller's.
  std::optional<SymbolOutline> outline;
};

}  // namespace editor_decoder
