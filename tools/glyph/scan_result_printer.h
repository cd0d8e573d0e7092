#pragma once
// The lines `glyph scan` prints for a frame, whichever engine read it.

#include <cstdint>
#include <span>
#include <string>

namespace glyph_cli {

// "NAME: raw=CODE", then "textN=TEXT" for each non-empty text (N from 1; its character set
// detected, shown as UTF-8 with CR, LF and backslash escaped); false when standard output failed.
bool PrintScanResult(const std::string& name, std::uint32_t rawType, std::span<const std::string> texts);

// "NAME: no symbol (VALUE)" with the engine's return value.
void PrintNoSymbol(const std::string& name, std::int32_t value);

}  // namespace glyph_cli
