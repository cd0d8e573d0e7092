#pragma once
// What a decoder entry reports.

namespace editor_decoder {

// Result codes of every decoder entry, with the values the callers have always seen.
enum class DecodeResult : int {
  DecodeOk = 0,
  DecodeNoSymbol = -1,    // nothing found or readable; also an empty image
  DecodeFileError = -2,   // the file cannot be opened or read
  DecodeBadFormat = -3,   // not a BMP file, or a DIB layout we do not read
  DecodeBadContent = -4,  // pixel data shorter than its header requires
  DecodeNoMemory = -5,    // a buffer cannot be allocated, or the image is too large
};
using enum DecodeResult;

}  // namespace editor_decoder
