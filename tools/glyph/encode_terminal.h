#pragma once
// Drawing a symbol in a terminal: two module rows per text line with half-block characters.

#include <string>

#include "symbol/module_matrix.h"

namespace glyph_cli {

inline constexpr int kTerminalQuietZone = 4;

// The N x N symbol with a light quiet zone of 4 modules, dark modules as black on a white
// background whatever the terminal's own colours, so a phone held to the screen reads it.
std::string RenderTerminalSymbol(const symbol::ModuleMatrix& modules, int size);

}  // namespace glyph_cli
