#pragma once
// A further attempt for a symbol photographed at a slant: the picture binarised at the global
// threshold and at the middle cut of small tiles, each at full scale only, its symbol candidates read
// through a perspective transform (perspective_reading.h). A picture whose binarisations show
// no candidate (three finders with readable format information), or more finders than a few
// symbols hold, costs the finder scans alone.

#include <cstdint>
#include <span>
#include <string>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/symbol_facts.h"

namespace editor_decoder {

// DecodeOk with `text` set, or DecodeNoSymbol. `global` is the picture at the global threshold;
// with `singleThreshold` (a bilevel source) it alone is read, as it is for a picture too large
// for a local look (symbol_look.h). A given `facts` receives what the decoder knew of the symbol.
// Throws std::bad_alloc when the memory is not there.
DecodeResult DecodeSlantedSymbol(std::span<const std::uint8_t> grey, std::span<const std::uint8_t> global, int width,
                                 int height, bool singleThreshold, std::string& text, SymbolFacts* facts = nullptr);

}  // namespace editor_decoder
