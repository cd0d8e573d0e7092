#pragma once
// The editor's JPEG files: baseline JPEG through libjpeg, one greyscale component at quality 100
// for the symbol, or three RGB components for a caller's image.

#include <cstdint>
#include <span>
#include <string_view>

#include "editor/prompt.h"
#include "editor/symbol_bitmap.h"

namespace editor {

enum JpegColour : int { kJpegGreyscale = 0, kJpegRgb = 1 };
inline constexpr int kSymbolJpegQuality = 100;

// Writes width x height RGB pixels (red, green, blue, rows top to bottom without gaps). For
// kJpegGreyscale each pixel becomes (G x 0.587 + R x 0.299) + B x 0.114, truncated. False when
// the image is missing or empty, or the file cannot be written; only a failed allocation of the
// grey image is reported ("Memory error"). The previous file at the path survives any failure.
bool JpegWriteRgb(std::string_view path, std::span<const std::uint8_t> rgb, int width, int height, int colour,
                  int quality, Prompt& prompt);

// The scaled symbol as a greyscale JPEG: dark modules 0, light modules 255.
bool WriteJpegFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize, Prompt& prompt);

}  // namespace editor
