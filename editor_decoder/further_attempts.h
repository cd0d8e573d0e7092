#pragma once
// What the editor's decoder tries on a picture in which its designed decode found nothing: the
// picture mirrored (a symbol seen through the back of a sheet or in a mirrored screenshot), and
// the picture inside a light margin (a screenshot cropped to the symbol, a photo whose symbol
// touches the border), each at the global threshold only, so that a picture without any symbol
// costs little more than before; then a small picture (a camera frame) at twice its size with
// every threshold the caller allows, where modules of 1.5 to 3 pixels become wide enough to
// read, and smooth enough that the corner jitter stays within half a module. Then the symbol
// candidates of the picture read through a perspective transform (a symbol photographed at a
// slant, slanted_symbol_attempt.h). Where all that fails and the picture with its greys turned
// over shows the finders of a symbol, the designed decode and the three pictures above on that
// inverted picture: a light-on-dark symbol. A picture of finder-like texture (more finders than
// a few symbols hold) gets none.

#include <cstdint>
#include <span>
#include <string>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/symbol_facts.h"

namespace editor_decoder {

// DecodeOk with `text` set, DecodeNoSymbol, or DecodeNoMemory, as DecodeGreyImage; with
// `singleThreshold` (a bilevel source) the picture at twice its size gets the one threshold too.
// A given `facts` receives what the decoder knew of the symbol read.
DecodeResult DecodeByFurtherAttempts(std::span<const std::uint8_t> grey, int width, int height, int startThreshold,
                                     bool singleThreshold, std::string& text, SymbolFacts* facts = nullptr);

}  // namespace editor_decoder
