#pragma once
// The symbol as Qt image data: a picture of the bitmap for the screen, and the clipboard and
// drag data of the scaled symbol.

#include <QImage>
#include <QMimeData>

#include <memory>

#include "editor/symbol_bitmap.h"

namespace editor_qt {

inline constexpr char kBmpMimeType[] = "image/bmp";

// One pixel per module, white where light and black where dark.
QImage SymbolImage(const editor::SymbolBitmap& bitmap);

// The scaled 1-bit symbol as "image/bmp" (the packed bitmap behind its 14-byte file header,
// which is what readers of that type expect) and as an image.
std::unique_ptr<QMimeData> MakeSymbolMimeData(const editor::SymbolBitmap& bitmap, int moduleSize);

}  // namespace editor_qt
