#pragma once
// BMP files for `glyph decode` in either row order. The editor refuses a top-down file (negative
// height), as its design does; the command line turns its rows over and decodes it as stored
// bottom-up, which is what other tools that write such files expect.

#include <string>

#include "editor_decoder/decode_result.h"
#include "editor_decoder/dib_reading.h"
#include "image_files/bmp_file.h"
#include "image_files/read_status.h"

namespace glyph_cli {

// The file read as the editor's BMP reader reads it (only as far as its headers call for) and
// split into its parts, the rows of a top-down one turned over and its height made positive (unless
// its rows are not all there: the decoder then says what is wrong). DecodeOk or the reader's code;
// `read` as ReadBmpFile and SplitBmpFile left it.
editor_decoder::DecodeResult ReadBmpBottomUp(const std::string& path, std::string& file,
                                             image_files::BmpFileParts& parts, image_files::ImageRead* read = nullptr);

// The grey image of a BMP file in either row order: the file is read as the editor's BMP reader
// reads it (only as far as its headers call for), and a top-down one is flipped before its DIB is
// read. Result codes, and `read`, as DecodeBmpFile gives them; `singleThreshold` as ReadDibAsGrey
// sets it.
editor_decoder::DecodeResult ReadBmpAnyRowOrderGrey(const std::string& path, editor_decoder::GreyImage& grey,
                                                    bool& singleThreshold, image_files::ImageRead* read = nullptr);

}  // namespace glyph_cli
