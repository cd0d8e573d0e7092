/*
 * Offers a fixed table of output kinds and looks them up by name. A kind either renders the symbol
 * to a string, which the caller writes, or has a writer that creates the file itself. Kinds with a
 * writer have a null render pointer, so a caller must test writeFile before it calls render.
 */
#include "tools/glyph/encode_output_kinds.h"

#include <array>

#include "tools/glyph/encode_image_outputs.h"
#include "tools/glyph/encode_terminal.h"

namespace glyph_cli {
namespace {

// N lines of N characters, 1 for dark, row y = 0 first: the form tests and scripts compare.
std::string RenderMatrix(const symbol::CSymbolEncoder& symbol, const EncodeRequest&) {
  const int n = symbol.size();
  std::string out;
  // Each row takes n characters and a line break: a symbol of 21 modules needs 21 * 22 = 462
  // bytes.
  out.reserve(static_cast<std::size_t>(n * (n + 1)));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) out += symbol.modules().at(x, y) ? '1' : '0';
    out += '\n';
  }
  return out;
}

std::string RenderText(const symbol::CSymbolEncoder& symbol, const EncodeRequest&) {
  return RenderTerminalSymbol(symbol.modules(), symbol.size());
}

constexpr std::array kKinds{
    EncodeOutputKind{"text", "the symbol drawn for a terminal", &RenderText},
    EncodeOutputKind{"matrix", "N lines of 0 and 1 (1 = dark), no quiet zone", &RenderMatrix},
    EncodeOutputKind{"bmp", "1-bit BMP file, as the editor saves it (needs -o)", nullptr, &WriteBmpOutput},
    EncodeOutputKind{"jpeg", "greyscale JPEG file, as the editor saves it (needs -o)", nullptr, &WriteJpegOutput},
    EncodeOutputKind{"png", "1-bit greyscale PNG file (needs -o)", nullptr, &WritePngOutput},
    EncodeOutputKind{"svg", "SVG document", &RenderSvg},
};

}  // namespace

std::span<const EncodeOutputKind> EncodeOutputKinds() { return kKinds; }

const EncodeOutputKind* FindEncodeOutputKind(std::string_view name) {
  for (const EncodeOutputKind& kind : kKinds) {
    // The pointer leads into the constant table, so it stays valid for the whole run and nobody
    // frees it.
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

}  // namespace glyph_cli
