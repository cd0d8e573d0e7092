/*
 * Runs a save through three gates in order: the arguments, the kind of target at the path, then
 * the format writer. A request stopped at one gate reaches no writer.
 */
#include "editor/image_file_writer.h"

#include <cerrno>

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"
#include "editor/png_writer.h"
#include "editor/replace_file.h"
#include "image_files/image_format.h"

namespace editor {

bool WriteImageFile(std::string_view path, std::string_view extension, const SymbolBitmap& bitmap, int moduleSize,
                    Prompt& prompt) {
  if (bitmap.empty() || moduleSize < kMinModuleSize || moduleSize > kMaxModuleSize) return false;
  // A desktop save replaces files only: a FIFO would hold the window until some reader came.
  switch (KindOfWriteTarget(path)) {
    case WriteTarget::kFile: break;
    case WriteTarget::kStream: errno = ENOTSUP; return false;
    // errno is not touched here, so whatever KindOfWriteTarget left in it is what the caller sees.
    case WriteTarget::kRefused: return false;
  }
  switch (image_files::SaveFormatOfExtension(extension)) {
    case image_files::ImageFormat::kJpeg: return WriteJpegFile(path, bitmap, moduleSize, prompt);
    case image_files::ImageFormat::kPng: return WritePngFile(path, bitmap, moduleSize);
    // Everything that is neither JPEG nor PNG lands here, so a further save format needs its own
    // case above.
    default: return WriteBmpFile(path, bitmap, moduleSize, prompt);
  }
}

}  // namespace editor
