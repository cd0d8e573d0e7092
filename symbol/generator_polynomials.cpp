/*
 * Works out at compile time the logarithms of the generator coefficients for each listed degree
 * and serves them as views into one constant table. Rows are indexed by degree; rows of unlisted
 * degrees stay zero, so GeneratorLogCoefficients checks the degree before it looks one up.
 */
#include "symbol/generator_polynomials.h"

#include <array>

#include "symbol/galois_field.h"

namespace symbol {
namespace {

constexpr bool IsListedDegree(int n) {
  return n == 7 || n == 10 || n == 13 || n == 15 || n == 16 || n == 17 || n == 18 ||
         (n >= 20 && n <= kMaxGeneratorDegree && n % 2 == 0);
}

using CoefficientRow = std::array<std::uint8_t, kMaxGeneratorDegree>;

// Multiplies out the factors (x - alpha^i); in GF(2^8) subtraction is addition.
constexpr CoefficientRow MakeGeneratorLogs(int n) {
  std::array<std::uint8_t, kMaxGeneratorDegree + 1> poly{};  // poly[k]: coefficient of x^(n-k) so far
  poly[0] = 1;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t root = kGf.exp[static_cast<std::size_t>(i)];
    // Runs downwards so that poly[k - 1] still belongs to the previous product. For n = 2 the
    // roots 1 and 2 turn 1, 1 into 1, 3, 2.
    for (int k = i + 1; k >= 1; --k) {
      poly[static_cast<std::size_t>(k)] ^= GfMultiply(poly[static_cast<std::size_t>(k - 1)], root);
    }
  }
  CoefficientRow logs{};
  // Zero has no logarithm, but no coefficient of these generators is zero.
  for (int k = 0; k < n; ++k) logs[static_cast<std::size_t>(k)] = kGf.log[poly[static_cast<std::size_t>(k + 1)]];
  return logs;
}

constexpr std::array<CoefficientRow, kMaxGeneratorDegree + 1> MakeGeneratorTable() {
  std::array<CoefficientRow, kMaxGeneratorDegree + 1> table{};
  for (int n = 0; n <= kMaxGeneratorDegree; ++n) {
    if (IsListedDegree(n)) table[static_cast<std::size_t>(n)] = MakeGeneratorLogs(n);
  }
  return table;
}

constexpr auto kGenerators = MakeGeneratorTable();

}  // namespace

bool HasGeneratorPolynomial(int n) { return IsListedDegree(n); }

std::span<const std::uint8_t> GeneratorLogCoefficients(int n) {
  if (!IsListedDegree(n)) return {};
  return std::span<const std::uint8_t>(kGenerators[static_cast<std::size_t>(n)]).first(static_cast<std::size_t>(n));
}

}  // namespace symbol
