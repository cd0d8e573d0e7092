#pragma once
// `glyph encode -t card`: the reader's own card code instead of a QR Code symbol.

#include <span>

namespace glyph_cli {

// Whether the arguments ask for -t card (also attached, "-tcard"), before any "--".
bool AsksForCardCode(std::span<char* const> args);

// Parses the card options, writes the drawing (BMP, PNG or SVG by -o's extension, SVG on
// standard output without -o) and returns the exit status.
int RunEncodeCardCode(std::span<char* const> args);

}  // namespace glyph_cli
