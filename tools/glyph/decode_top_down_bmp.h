#pragma once
// BMP files for `glyph decode` in either row order. The editor refuses a top-down file (negative
// height), as its design does; the command line turns its rows over and decodes it as stored
// bottom-up, which is what other tools that write such files expect.

#include <string>

#include "editor_decoder/bmp_file.h"
#include "editor_decoder/decode_result.h"
#include "editor_decoder/dib_reading.h"

namespace glyph_cli {

// The file read as the editor's BMP reader reads it (only as far as its headers call for) and
// split into its parts, the rows of a top-down one turned over and its height made positive (unless
// its rows are not all there: the decoder then says what is wrong). DecodeOk or the reader's code.
editor_decoder::DecodeResult ReadBmpBottomUp(const std::string& path, std::string& file,
                                             editor_decoder::BmpFileParts& parts);

// The file is read as the editor's BMP reader reads it (only as far as its headers call for); a
// top-down one is flipped before its DIB is decoded. Result codes as DecodeBmpFile gives them.
editor_decoder::DecodeResult DecodeBmpAnyRowOrder(const std::string& path, std::string& text);

// The grey image of a BMP file in either row order, as DecodeBmpAnyRowOrder decodes it, with its
// result codes; `singleThreshold` as ReadDibAsGrey sets it.
editor_decoder::DecodeResult ReadBmpAnyRowOrderGrey(const std::string& path, editor_decoder::GreyImage& grey,
                                                    bool& singleThreshold);

}  // namespace glyph_cli
