#pragma once
// The module matrix shared by the encoder and both decoders: 177 x 177 bytes, x-major
// (cell (x, y) is element x * 177 + y), of which the top-left N x N cells are the symbol.

#include <array>
#include <cstdint>

namespace symbol {

inline constexpr int kMaxVersion = 40;
inline constexpr int kMaxSymbolSize = 4 * kMaxVersion + 17;  // 177

// Error-correction level codes, in the order of the editor's selector and the version table.
enum EcLevel : int { kLevelL = 0, kLevelM = 1, kLevelQ = 2, kLevelH = 3 };

constexpr int SymbolSize(int version) { return 4 * version + 17; }

struct ModuleMatrix {
  std::array<std::uint8_t, kMaxSymbolSize * kMaxSymbolSize> cells{};

  std::uint8_t& at(int x, int y) { return cells[static_cast<std::size_t>(x * kMaxSymbolSize + y)]; }
  std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(x * kMaxSymbolSize + y)]; }
};

}  // namespace symbol
