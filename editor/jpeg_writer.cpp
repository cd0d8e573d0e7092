/*
 * Expands the symbol to an RGB image in memory and passes it to JpegWriteRgb, which reduces it to
 * grey when asked and hands the rows to the JPEG encoder. Allocations and size checks come before
 * the file is opened, and the commit comes last, after all rows are written.
 */
#include "editor/jpeg_writer.h"

#include "editor/replace_file.h"
#include "image_files/image_buffer.h"
#include "image_files/jpeg_writer.h"

namespace editor {
namespace {

constexpr std::string_view kMemoryErrorMessage = "Memory error";

std::uint8_t GreyOf(const std::uint8_t* rgb) {
  // The order of the sum is part of the result: it decides how values near a whole number truncate.
  const double grey = (rgb[1] * 0.587 + rgb[0] * 0.299) + rgb[2] * 0.114;
  // The cast drops the fraction: pure red (255, 0, 0) sums to 76.245 and becomes 76.
  return static_cast<std::uint8_t>(grey);
}

}  // namespace

bool JpegWriteRgb(std::string_view path, std::span<const std::uint8_t> rgb, int width, int height, int colour,
                  int quality, Prompt& prompt) {
  if (width <= 0 || height <= 0) return false;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Guards the reads below: 10 x 10 pixels need 300 bytes. A longer span is accepted and its tail
  // ignored.
  if (rgb.size() < pixels * 3) return false;
  image_files::ImageBuffer grey;
  if (colour == kJpegGreyscale) {
    grey = image_files::AllocateImage(pixels);
    if (!grey) {
      prompt.Show(kMemoryErrorMessage, PromptIcon::kExclamation);
      return false;
    }
    for (std::size_t i = 0; i < pixels; ++i) grey[i] = GreyOf(&rgb[i * 3]);
  }
  FileReplacement file;
  std::FILE* stream = file.Open(path);
  if (stream == nullptr) return false;
  const bool written = colour == kJpegGreyscale
                           ? image_files::WriteJpegRows(stream, grey.get(), width, height, 1, quality)
                           : image_files::WriteJpegRows(stream, rgb.data(), width, height, 3, quality);
  // Commit runs only after every row was written, so a half-written image does not replace the old
  // file.
  return written && file.Commit();
}

bool WriteJpegFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize, Prompt& prompt) {
  const int side = ScaledSide(bitmap, moduleSize);
  const std::size_t bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3;
  image_files::ImageBuffer rgb = image_files::AllocateImage(bytes);
  if (!rgb) {
    prompt.Show(kMemoryErrorMessage, PromptIcon::kExclamation);
    return false;
  }
  // Only light pixels are stored; the dark ones keep the zero that AllocateImage has to provide.
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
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
