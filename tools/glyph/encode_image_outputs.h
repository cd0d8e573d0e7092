#pragma once
// The image outputs of `glyph encode`: bmp and jpeg through the editor's own writers, byte for byte
// what its Save writes; png (1-bit grey) and svg as users of other QR tools expect them. Each draws
// the symbol with its 4-module quiet zone at the request's module size.

#include <string>

#include "editor/prompt.h"
#include "symbol/symbol_encoder.h"
#include "tools/glyph/encode_request.h"

namespace glyph_cli {

// The editor's writers report through message boxes; here their texts go to standard error.
class StderrPrompt final : public editor::Prompt {
 public:
  bool AskOkCancel(std::string_view message, editor::PromptIcon icon) override;
  void Show(std::string_view message, editor::PromptIcon icon) override;
};

// `written`; when false, first "glyph encode: cannot write 'PATH': REASON" on standard error, the
// reason being errno's (left out when the write set none: clear errno before it).
bool ReportWrite(bool written, const std::string& path);

// File kinds: write `path` through a temporary name; false, with a message, when it failed.
bool WriteBmpOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path);
bool WriteJpegOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path);
bool WritePngOutput(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request, const std::string& path);

using ImageFileWriter = bool (*)(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request,
                                 const std::string& path);

// A file kind written to standard output: the writer fills a file in a private temporary folder,
// whose bytes then go out; false, with a message, when either step failed.
bool WriteImageToStdout(ImageFileWriter writer, const symbol::CSymbolEncoder& symbol, const EncodeRequest& request);

// The SVG document, for standard output or -o.
std::string RenderSvg(const symbol::CSymbolEncoder& symbol, const EncodeRequest& request);

}  // namespace glyph_cli
