#pragma once
// The output kinds of `glyph encode -t KIND`: each turns a finished symbol into the bytes written
// to standard output or to the -o file.

#include <span>
#include <string>
#include <string_view>

#include "symbol/symbol_encoder.h"
#include "tools/glyph/encode_request.h"

namespace glyph_cli {

struct EncodeOutputKind {
  std::string_view name;
  std::string_view description;
  std::string (*render)(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request);
  // Set for the kinds that write a file themselves (binary images): they need -o FILE.
  bool (*writeFile)(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request,
                    const std::string& path) = nullptr;
};

std::span<const EncodeOutputKind> EncodeOutputKinds();

// The kind of that name, or null.
const EncodeOutputKind* FindEncodeOutputKind(std::string_view name);

}  // namespace glyph_cli
