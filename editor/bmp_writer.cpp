/*
 * Builds the whole BMP in memory first, then writes it through a FileReplacement, so the target
 * path is replaced only after every byte has been accepted and Commit is reached.
 */
#include "editor/bmp_writer.h"

#include <cerrno>

#include "editor/clipboard_dib.h"
#include "editor/replace_file.h"
#include "image_files/bmp_file.h"

namespace editor {

std::vector<std::uint8_t> BmpFileBytes(const SymbolBitmap& bitmap, int moduleSize) {
  const std::vector<std::uint8_t> dib = PackedSymbolDib(bitmap, moduleSize);
  std::vector<std::uint8_t> file(image_files::kBmpFileHeaderSize + dib.size());
  // The header takes the size of the complete file, not of the DIB alone, and the pixel offset of
  // 62 is 14 + 40 + 8 bytes.
  image_files::PutBmpFileHeader(file.data(), static_cast<std::uint32_t>(file.size()),
                                static_cast<std::uint32_t>(kBmpPixelOffset));
  std::copy(dib.begin(), dib.end(), file.begin() + image_files::kBmpFileHeaderSize);
  return file;
}

bool WriteBmpFile(std::string_view path, const SymbolBitmap& bitmap, int moduleSize, Prompt& prompt) {
  FileReplacement replacement;
  std::FILE* stream = replacement.Open(path);
  if (stream == nullptr) {
    const int error = errno;  // kept for the caller's report, whatever the message box does
    prompt.Show(kFileSaveErrorMessage, PromptIcon::kStop);
    errno = error;
    return false;
  }
  const std::vector<std::uint8_t> bytes = BmpFileBytes(bitmap, moduleSize);
  // A short write returns before Commit and shows no message; only a failed Open prompts.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return false;
  return replacement.Commit();
}

}  // namespace editor
