/*
 * Puts a file header before the packed DIB and writes the result through FileReplacement. Commit
 * is the last step, reached only after the whole file has been written to the stream.
 */
#include "editor/bmp_writer.h"

#include <cerrno>

#include "editor/clipboard_dib.h"
#include "editor/little_endian.h"
#include "editor/replace_file.h"

namespace editor {

std::vector<std::uint8_t> BmpFileBytes(const SymbolBitmap& bitmap, int moduleSize) {
  const std::vector<std::uint8_t> dib = PackedSymbolDib(bitmap, moduleSize);
  std::vector<std::uint8_t> file(kBmpFileHeaderSize + dib.size());
  file[0] = 'B';
  file[1] = 'M';
  PutLe32(&file[2], static_cast<std::uint32_t>(file.size()));
  PutLe16(&file[6], 0);
  PutLe16(&file[8], 0);
  // 14 bytes of file header, 40 of info header and 8 of colour table make 62; a change to one of
  // them must change this offset too.
  PutLe32(&file[10], static_cast<std::uint32_t>(kBmpPixelOffset));
  std::copy(dib.begin(), dib.end(), file.begin() + kBmpFileHeaderSize);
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
  // A short write leaves before Commit, so the new file does not take the old one's place.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return false;
  return replacement.Commit();
}

}  // namespace editor
