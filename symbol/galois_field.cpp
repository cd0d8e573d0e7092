#include "symbol/galois_field.h"

namespace symbol {

constexpr GfProductTable kGfProducts = [] {
  GfProductTable table{};
  for (std::size_t a = 0; a < table.size(); ++a) {
    for (std::size_t b = 0; b < table[a].size(); ++b) {
      table[a][b] = kGf.Multiply(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
    }
  }
  return table;
}();

}  // namespace symbol
