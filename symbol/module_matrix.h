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
inline constexpr std::array<EcLevel, 4> kEcLevels{kLevelL, kLevelM, kLevelQ, kLevelH};

constexpr int SymbolSize(int version) { return 4 * version + 17; }

// Cell flags while a symbol is built; a finished matrix holds only 1 (dark) and 0 (light).
inline constexpr std::uint8_t kCellFunction = 0x20;      // function pattern or reserved area
inline constexpr std::uint8_t kCellFunctionDark = 0x10;  // a dark function module is 0x30
inline constexpr std::uint8_t kCellDataBit = 0x02;       // the data bit placed here is 1
inline constexpr std::uint8_t kCellMaskedDark = 0x01;    // data module dark after masking

constexpr bool IsDarkCell(std::uint8_t cell) { return (cell & (kCellFunctionDark | kCellMaskedDark)) != 0; }

struct ModuleMatrix {
  std::array<std::uint8_t, kMaxSymbolSize * kMaxSymbolSize> cells{};

  std::uint8_t& at(int x, int y) { return cells[static_cast<std::size_t>(x * kMaxSymbolSize + y)]; }
  std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(x * kMaxSymbolSize + y)]; }
};

}  // namespace symbol
