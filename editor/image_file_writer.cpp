#include "editor/image_file_writer.h"

#include <cctype>
#include <cerrno>

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"
#include "editor/png_writer.h"
#include "editor/replace_file.h"
#include "editor_decoder/decode_sources.h"

namespace editor {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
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
  // A desktop save replaces files only: a FIFO would hold the window until some reader came.
  switch (KindOfWriteTarget(path)) {
    case WriteTarget::kFile: break;
    case WriteTarget::kStream: errno = ENOTSUP; return false;
    case WriteTarget::kRefused: return false;
  }
  if (IsJpegExtension(extension)) return WriteJpegFile(path, bitmap, moduleSize, prompt);
  if (editor_decoder::IsPngExtension(extension)) return WritePngFile(path, bitmap, moduleSize);
  return WriteBmpFile(path, bitmap, moduleSize, prompt);
}

}  // namespace editor
