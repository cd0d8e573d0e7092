#pragma once
// What `glyph encode` was asked to do, as its options give it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "symbol/module_matrix.h"

namespace glyph_cli {

struct EncodeRequest {
  symbol::EcLevel level = symbol::kLevelM;
  int version = 0;  // 0: the smallest version that holds the content
  bool autoExtent = true;
  std::string outputKind = "text";
  int moduleSize = 4;                     // pixels per module of the image kinds, 1 to 20
  std::optional<std::string> outputPath;  // standard output when absent or "-"
  std::optional<std::string> inputPath;   // -i FILE; "-" is standard input
  bool rawInput = false;                  // --raw: the -i bytes are Shift_JIS as they stand
  bool singleByteSegment = false;         // -8: the whole content in one 8-bit byte segment
  std::vector<std::string_view> words;    // TEXT... in UTF-8
  std::optional<int> structuredSymbols;   // --structured: a series of that many symbols, 0 = auto
};

}  // namespace glyph_cli
