#include "editor/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "editor/replace_file.h"

namespace editor {
namespace {

constexpr png_uint_32 kPixelsPerMetre = 3780;  // the same 96 dots per inch as the BMP

// libpng's errors longjmp back into this function, so it keeps only trivially destructible locals.
bool WriteRows(std::FILE* stream, const std::uint8_t* rows, std::size_t stride, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, stream);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<std::size_t>(y) * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize) {
  const int width = ScaledWidth(bitmap, moduleSize);
  const int height = ScaledHeight(bitmap, moduleSize);
  if (width <= 0 || height <= 0) return false;
  // Top row first; 1 = white is also what a PNG grey sample of bit depth 1 means.
  const std::size_t stride = static_cast<std::size_t>(width + 7) / 8;
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) PackScaledRow(bitmap, moduleSize, y, &rows[static_cast<std::size_t>(y) * stride]);
  FileReplacement file;
  std::FILE* stream = file.Open(path);
  return stream != nullptr && WriteRows(stream, rows.data(), stride, width, height) && file.Commit();
}

}  // namespace editor
