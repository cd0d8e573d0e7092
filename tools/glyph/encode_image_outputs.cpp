#include "tools/glyph/encode_image_outputs.h"

#include <cstdio>

#include "editor/bmp_writer.h"
#include "editor/jpeg_writer.h"
#include "editor/png_writer.h"
#include "editor/svg_writer.h"

namespace glyph_cli {
namespace {

editor::SymbolBitmap BitmapOf(const symbol::CSymbolEncoder& symbol) {
  return editor::SymbolBitmap::FromModules(symbol.modules(), symbol.version());
}

bool Reported(bool written, const std::string& path) {
  if (!written) std::fprintf(stderr, "glyph encode: cannot write '%s'\n", path.c_str());
  return written;
}

}  // namespace

bool StderrPrompt::AskOkCancel(std::string_view message, editor::PromptIcon icon) {
  Show(message, icon);
  return false;
}

void StderrPrompt::Show(std::string_view message, editor::PromptIcon) {
  std::fprintf(stderr, "glyph encode: %.*s\n", static_cast<int>(message.size()), message.data());
}

bool WriteBmpOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path) {
  StderrPrompt prompt;
  return Reported(editor::WriteBmpFile(path, BitmapOf(symbol), request.moduleSize, prompt), path);
}

bool WriteJpegOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path) {
  StderrPrompt prompt;
  return Reported(editor::WriteJpegFile(path, BitmapOf(symbol), request.moduleSize, prompt), path);
}

bool WritePngOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path) {
  return Reported(editor::WritePngFile(path, BitmapOf(symbol), request.moduleSize), path);
}

std::string RenderSvg(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request) {
  return editor::SymbolSvg(BitmapOf(symbol), request.moduleSize);
}

}  // namespace glyph_cli
