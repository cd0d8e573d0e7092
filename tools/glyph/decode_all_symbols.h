#pragma once
// `glyph decode --all`: every symbol in an image, not only the first. Each symbol read is painted
// over with the image's lightest grey and the image is read again, until no further symbol reads.
// And the first symbol with what the decoder knew of it, for `--format json`.

#include <string>
#include <vector>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/symbol_facts.h"
#include "image_files/image_format.h"
#include "image_files/read_status.h"

namespace glyph_cli {

struct DecodedSymbol {
  std::string text;  // the decoded bytes
  editor_decoder::SymbolFacts facts;
};

// The symbols in the order they were read; DecodeOk when at least one was, else the first
// attempt's failure code. `format`, `extension` and `read` as ReadPicture takes them.
editor_decoder::DecodeResult DecodeAllSymbols(const std::string& path, image_files::ImageFormat format,
                                              std::string_view extension, std::vector<DecodedSymbol>& symbols,
                                              image_files::ImageRead& read);

// The first symbol, read with every attempt the file's decoder makes, as `glyph decode` reads it.
editor_decoder::DecodeResult DecodeFirstSymbolWithFacts(const std::string& path, image_files::ImageFormat format,
                                                        std::string_view extension, DecodedSymbol& symbol,
                                                        image_files::ImageRead& read);

}  // namespace glyph_cli
