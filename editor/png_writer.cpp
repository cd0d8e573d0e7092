/*
 * Packs the whole scaled symbol into one-bit rows in memory, then opens the replacement file,
 * writes the rows and commits.
 */
#include "editor/png_writer.h"

#include <cstdint>
#include <vector>

#include "editor/replace_file.h"
#include "image_files/png_writer.h"

namespace editor {
bool WritePngFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize) {
  const int width = ScaledWidth(bitmap, moduleSize);
  const int height = ScaledHeight(bitmap, moduleSize);
  if (width <= 0 || height <= 0) return false;
  // Top row first; 1 = white is also what a PNG grey sample of bit depth 1 means.
  const std::size_t stride = static_cast<std::size_t>(width + 7) / 8;
  // Each row starts on a byte boundary: 84 pixels take (84 + 7) / 8 = 11 bytes, with four spare
  // bits at the end.
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) PackScaledRow(bitmap, moduleSize, y, &rows[static_cast<std::size_t>(y) * stride]);
  FileReplacement file;
  std::FILE* stream = file.Open(path);
  // The order matters: a failed open skips the writing, and a failed write skips the commit.
  return stream != nullptr && image_files::WriteBilevelPngRows(stream, rows.data(), stride, width, height) &&
         file.Commit();
}

}  // namespace editor
