#include "tools/glyph/encode_terminal.h"

#include <array>
#include <string_view>

namespace glyph_cli {
namespace {

// Black foreground on bright white, set at the start of each line and reset at its end so that a
// terminal's own scheme (often light on dark, which would invert the symbol) never shows through.
constexpr std::string_view kBlackOnWhite = "\x1b[30;107m";
constexpr std::string_view kReset = "\x1b[0m";

// Indexed by (upper dark) * 2 + (lower dark).
constexpr std::array<std::string_view, 4> kHalfBlocks{" ", "\u2584", "\u2580", "\u2588"};

bool DarkAt(const symbol::ModuleMatrix& modules, int size, int x, int y) {
  return x >= 0 && y >= 0 && x < size && y < size && modules.at(x, y) != 0;
}

}  // namespace

std::string RenderTerminalSymbol(const symbol::ModuleMatrix& modules, int size) {
  const int first = -kTerminalQuietZone;
  const int end = size + kTerminalQuietZone;
  std::string out;
  for (int y = first; y < end; y += 2) {
    out += kBlackOnWhite;
    for (int x = first; x < end; ++x) {
      const int index = (DarkAt(modules, size, x, y) ? 2 : 0) + (DarkAt(modules, size, x, y + 1) ? 1 : 0);
      out += kHalfBlocks[static_cast<std::size_t>(index)];
    }
    out += kReset;
    out += '\n';
  }
  return out;
}

}  // namespace glyph_cli
