#pragma once
// The editor's BMP file: the packed DIB of the scaled symbol behind a 14-byte file header,
// 62 + I bytes in all.

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/prompt.h"
#include "editor/symbol_bitmap.h"

namespace editor {

inline constexpr std::size_t kBmpPixelOffset = 62;

inline constexpr std::string_view kFileSaveErrorMessage = "ファイル保存中にエラーが発生しました。";

// The whole file in memory.
std::vector<std::uint8_t> BmpFileBytes(const SymbolBitmap& bitmap, int moduleSize);

// Writes the file through a temporary name; false when it could not be written, and the previous
// file at the path is then untouched. A file that cannot be created is reported (stop icon).
bool WriteBmpFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize, Prompt& prompt);

}  // namespace editor
