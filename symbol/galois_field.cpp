#include "symbol/galois_field.h"

namespace symbol {

// Walked by exponents, alpha^i times alpha^j being alpha^(i+j), to stay within the compilers'
// limits on compile-time evaluation steps; row and column 0 stay 0.
constexpr GfProductTable kGfProducts = [] {
  GfProductTable table{};
  for (std::size_t i = 0; i < Gf256::kOrder; ++i) {
    auto& row = table[kGf.exp[i]];
    for (std::size_t j = 0; j < Gf256::kOrder; ++j) row[kGf.exp[j]] = kGf.exp[i + j];
  }
  return table;
}();

}  // namespace symbol
