#pragma once
// Save and Save As write the symbol through here: the extension picks the format.

#include <string_view>

#include "editor/prompt.h"
#include "editor/symbol_bitmap.h"

namespace editor {

// The writer of the extension's save format (image_files::SaveFormatOfExtension): JPEG, PNG
// (Linux desktops trade images as PNG) or BMP. False when nothing was
// written; the file that was at the path is then kept as it was. Only a regular file or a new
// name is written: anything else is refused with errno EISDIR (a folder) or ENOTSUP.
bool WriteImageFile(std::string_view path, std::string_view extension, const SymbolBitmap& bitmap, int moduleSize,
                    Prompt& prompt);

}  // namespace editor
