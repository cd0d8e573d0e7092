#include "editor/image_file_writer.h"

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"
#include "editor/png_writer.h"
#include "image_files/image_format.h"

namespace editor {

bool WriteImageFile(std::string_view path, std::string_view extension, const SymbolBitmap& bitmap, int moduleSize,
                    Prompt& prompt) {
  if (bitmap.empty() || moduleSize < kMinModuleSize || moduleSize > kMaxModuleSize) return false;
  switch (image_files::SaveFormatOfExtension(extension)) {
    case image_files::ImageFormat::kJpeg: return WriteJpegFile(path, bitmap, moduleSize, prompt);
    case image_files::ImageFormat::kPng: return WritePngFile(path, bitmap, moduleSize);
    default: return WriteBmpFile(path, bitmap, moduleSize, prompt);
  }
}

}  // namespace editor
