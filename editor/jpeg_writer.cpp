/*
 * Turns a symbol or a caller's RGB pixels into a JPEG file. WriteJpegFile scales the symbol into
 * an RGB buffer and hands it to JpegWriteRgb, which reduces it to grey where asked, opens the
 * replacement file and lets CompressRows feed libjpeg row by row. The replacement is committed
 * only after the compressor has finished.
 */
#include "editor/jpeg_writer.h"

#include <csetjmp>

#include "editor/replace_file.h"
#include "editor_decoder/image_buffer.h"
#include "editor_decoder/jpeg_error.h"

namespace editor {
namespace {

constexpr std::string_view kMemoryErrorMessage = "Memory error";

// Truncates, never rounds: R 10, G 20, B 30 gives 11.74 + 2.99 + 3.42 = 18.15, stored as 18.
std::uint8_t GreyOf(const std::uint8_t* rgb) {
  // The order of the sum is part of the result: it decides how values near a whole number truncate.
  const double grey = (rgb[1] * 0.587 + rgb[0] * 0.299) + rgb[2] * 0.114;
  return static_cast<std::uint8_t>(grey);
}

// The libjpeg part. The error manager jumps back here, so this function keeps only trivially
// destructible locals: the jump skips destructors.
bool CompressRows(std::FILE* stream, const std::uint8_t* pixels, int width, int height, int components, int quality) {
  // Zeroed and given its error manager before setjmp, so that jpeg_destroy_compress can still take
  // it when jpeg_create_compress itself fails.
  jpeg_compress_struct info{};
  editor_decoder::JpegErrorManager errors;
  info.err = editor_decoder::InstallJpegErrorManager(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, stream);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set before; they also set a quality, so the
  // caller's comes after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but the compressor only reads it.
    JSAMPROW row = const_cast<JSAMPROW>(pixels + info.next_scanline * stride);
    // This call advances next_scanline, which both ends the loop and picks the next row.
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool JpegWriteRgb(std::string_view path, std::span<const std::uint8_t> rgb, int width, int height, int colour,
                  int quality, Prompt& prompt) {
  if (width <= 0 || height <= 0) return false;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Guards the reads below against a span that is too short; surplus bytes are ignored.
  if (rgb.size() < pixels * 3) return false;
  editor_decoder::ImageBuffer grey;
  // Any value other than kJpegGreyscale is written as RGB, with grey left empty.
  if (colour == kJpegGreyscale) {
    grey = editor_decoder::AllocateImage(pixels);
    if (!grey) {
      prompt.Show(kMemoryErrorMessage, PromptIcon::kExclamation);
      return false;
    }
    for (std::size_t i = 0; i < pixels; ++i) grey[i] = GreyOf(&rgb[i * 3]);
  }
  // Opened only once the grey image exists, so a failed allocation never touches the path.
  FileReplacement file;
  std::FILE* stream = file.Open(path);
  if (stream == nullptr) return false;
  const bool written = colour == kJpegGreyscale ? CompressRows(stream, grey.get(), width, height, 1, quality)
                                                : CompressRows(stream, rgb.data(), width, height, 3, quality);
  return written && file.Commit();
}

bool WriteJpegFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize, Prompt& prompt) {
  const int side = ScaledSide(bitmap, moduleSize);
  const std::size_t bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3;
  editor_decoder::ImageBuffer rgb = editor_decoder::AllocateImage(bytes);
  if (!rgb) {
    prompt.Show(kMemoryErrorMessage, PromptIcon::kExclamation);
    return false;
  }
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Only light pixels are stored; dark ones rely on the buffer starting as zeros. With side
      // 100, the pixel x 2, y 1 starts at (100 + 2) * 3 = 306.
      if (!ScaledIsDark(bitmap, moduleSize, x, y)) {
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)) * 3;
        rgb[at] = rgb[at + 1] = rgb[at + 2] = 255;
      }
    }
  }
  return JpegWriteRgb(path, std::span<const std::uint8_t>(rgb.get(), bytes), side, side, kJpegGreyscale,
                      kSymbolJpegQuality, prompt);
}

}  // namespace editor
