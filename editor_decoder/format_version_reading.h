#pragma once
// Reading the format information (level and mask) and the version information of a symbol
// candidate from the modules around its finders, each from its first copy and, failing that,
// from its second.

#include "editor_decoder/decoder_types.h"

namespace editor_decoder {

class CQrDecoder;

struct FormatInfo {
  int level = 0;  // EcLevel code
  int mask = 0;
};

// Uses the candidate's finders and corners; fails when neither copy is within 2 bits of a
// format word, or a module lies outside the image.
bool ReadFormatInfo(const CQrDecoder& decoder, const SymbolCandidate& candidate, FormatInfo& format);

// Version 7 to 40 from a copy within 2 bits of a version word; fails otherwise.
bool ReadVersionInfo(const CQrDecoder& decoder, const SymbolCandidate& candidate, int& version);

}  // namespace editor_decoder
