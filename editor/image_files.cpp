/*
 * Writes a symbol as JPEG when the extension is "jpg" or "jpeg" in any case, and as BMP for
 * everything else, "png" included. Both writers get only bitmaps and module sizes that passed the
 * check in front of them.
 */
#include "editor/image_files.h"

#include <cctype>

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"

namespace editor {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths are settled first, so the loop can index b by a's length.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

bool IsJpegExtension(std::string_view extension) {
  return EqualsIgnoringCase(extension, "jpg") || EqualsIgnoringCase(extension, "jpeg");
}

bool WriteImageFile(std::string_view path, std::string_view extension, const SymbolBitmap& bitmap, int moduleSize,
                    Prompt& prompt) {
  if (bitmap.empty() || moduleSize < kMinModuleSize || moduleSize > kMaxModuleSize) return false;
  return IsJpegExtension(extension) ? WriteJpegFile(path, bitmap, moduleSize, prompt)
                                    : WriteBmpFile(path, bitmap, moduleSize, prompt);
}

}  // namespace editor
