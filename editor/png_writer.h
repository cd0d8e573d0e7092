#pragma once
// The scaled symbol as a 1-bit greyscale PNG (0 black, 1 white), for users of other QR tools.

#include <string_view>

#include "editor/symbol_bitmap.h"

namespace editor {

// Written through a temporary name; false when it could not be written, the previous file kept.
bool WritePngFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize);

}  // namespace editor
