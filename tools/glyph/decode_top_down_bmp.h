#pragma once
// BMP files for `glyph decode` in either row order. The editor refuses a top-down file (negative
// height), as its design does; the command line turns its rows over and decodes it as stored
// bottom-up, which is what other tools that write such files expect.

#include <string>

namespace glyph_cli {

// A bottom-up file goes to the editor's BMP reader unchanged; a top-down one is read into memory,
// flipped and decoded as its DIB. Decoder result codes as DecodeBmpFile gives them.
int DecodeBmpAnyRowOrder(const std::string& path, std::string& text);

}  // namespace glyph_cli
