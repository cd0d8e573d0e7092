#pragma once
// `glyph decode --format json`: the record of a symbol the editor's decoder read.

#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/glyph/decode_all_symbols.h"

namespace glyph_cli {

// The file, "symbology", the text (UTF-8 as it is, else read as Shift_JIS) with its bytes and
// character set, version, level, mask, corrected codewords, the structured-append header of a
// part, and the corners where the decoder knows them in the image's pixels.
nlohmann::ordered_json DecodeRecord(std::string_view file, const DecodedSymbol& symbol);

}  // namespace glyph_cli
