#pragma once
// The symbol as an SVG document: one module per user unit with the quiet zone, drawn at the
// module size in pixels; dark modules as one path of row runs on a white square.

#include <string>

#include "editor/symbol_bitmap.h"

namespace editor {

std::string SymbolSvg(const SymbolBitmap& bitmap, int moduleSize);

}  // namespace editor
