/*
 * Draws a finished symbol as BMP, JPEG, PNG or SVG and reports failures on standard error. Each
 * format starts from the bitmap that BitmapOf makes; the file writers pass their result through
 * ReportWrite, which reads errno, so they clear errno first. WriteImageToStdout reuses such a
 * writer for standard output by letting it fill a temporary file.
 */
#include "tools/glyph/encode_image_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"
#include "editor/png_writer.h"
#include "editor/svg_writer.h"
#include "tools/glyph/cli_common.h"

namespace glyph_cli {
namespace {

editor::SymbolBitmap BitmapOf(const symbol::CSymbolEncoder& symbol) {
  return editor::SymbolBitmap::FromModules(symbol.modules(), symbol.version());
}

}  // namespace

bool ReportWrite(bool written, const std::string& path) {
  if (written) return true;
  // Copied at once, because the calls that print the message may change errno.
  const int error = errno;
  if (error == 0) {
    std::fprintf(stderr, "glyph encode: cannot write '%s'\n", path.c_str());
  } else {
    std::fprintf(stderr, "glyph encode: cannot write '%s': %s\n", path.c_str(), std::strerror(error));
  }
  return false;
}

// Nobody is asked on the command line: the question is printed and the answer is taken as cancel.
bool StderrPrompt::AskOkCancel(std::string_view message, editor::PromptIcon icon) {
  Show(message, icon);
  return false;
}

void StderrPrompt::Show(std::string_view message, editor::PromptIcon) {
  std::fprintf(stderr, "glyph encode: %.*s\n", static_cast<int>(message.size()), message.data());
}

bool WriteBmpOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path) {
  StderrPrompt prompt;
  errno = 0;
  return ReportWrite(editor::WriteBmpFile(path, BitmapOf(symbol), request.moduleSize, prompt), path);
}

bool WriteJpegOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path) {
  StderrPrompt prompt;
  errno = 0;
  return ReportWrite(editor::WriteJpegFile(path, BitmapOf(symbol), request.moduleSize, prompt), path);
}

bool WritePngOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path) {
  errno = 0;
  return ReportWrite(editor::WritePngFile(path, BitmapOf(symbol), request.moduleSize), path);
}

bool WriteImageToStdout(ImageFileWriter writer, const symbol::CSymbolEncoder& symbol, const EncodeRequest& request) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  // mkdtemp replaces the six X characters in place, so the template has to be a writable string
  // and path can be built only afterwards. /tmp serves when the lookup of the temporary directory
  // fails.
  std::string folder = (error ? std::filesystem::path("/tmp") : base) / "glyph-encode-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    std::fprintf(stderr, "glyph encode: cannot create a temporary folder in '%s': %s\n", base.c_str(),
                 std::strerror(errno));
    return false;
  }
  const std::string path = folder + "/symbol";
  bool written = writer(symbol, request, path);
  if (written) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Success needs both a read without a hard stream error and standard output taking the bytes.
    written = !in.bad() && WriteStdout(bytes);
  }
  // Runs after a failed write as well; the result of the clean-up does not change what is
  // returned.
  std::filesystem::remove_all(folder, error);
  return written;
}

std::string RenderSvg(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request) {
  return editor::SymbolSvg(BitmapOf(symbol), request.moduleSize);
}

}  // namespace glyph_cli
