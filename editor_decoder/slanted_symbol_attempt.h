#pragma once
// A further attempt for a symbol photographed at a slant: the picture binarised at the global
// threshold and at the middle cut of small tiles, each at full scale only, its symbol candidates read
// through a perspective transform (perspective_reading.h). A picture whose binarisations show
// no candidate (three finders with readable format information) costs the finder scans alone.

#include <cstdint>
#include <span>
#include <string>

#include "editor_decoder/decode_result.h"

namespace editor_decoder {

// DecodeOk with `text` set, or DecodeNoSymbol; with `singleThreshold` (a bilevel source) the
// global threshold alone. Throws std::bad_alloc when the memory is not there.
DecodeResult DecodeSlantedSymbol(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                 bool singleThreshold, std::string& text);

}  // namespace editor_decoder
