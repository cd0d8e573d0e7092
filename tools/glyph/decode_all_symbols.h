#pragma once
// `glyph decode --all`: every symbol in an image, not only the first. Each symbol read is painted
// over with the image's lightest grey and the image is read again, until no further symbol reads.

#include <string>
#include <vector>

#include "editor_decoder/decode_result.h"
#include "tools/glyph/image_signature.h"

namespace glyph_cli {

// The texts in the order they were read; DecodeOk when at least one was, else the first
// attempt's failure code. `kind` is the file's kind by content (kUnknown: by `extension`).
editor_decoder::DecodeResult DecodeAllSymbols(const std::string& path, ImageKind kind, std::string_view extension,
                                              std::vector<std::string>& texts);

}  // namespace glyph_cli
