#include "editor_decoder/correction_reach.h"

#include <array>
#include <cstddef>

#include "editor_decoder/codeword_correction.h"
#include "symbol/galois_field.h"

namespace editor_decoder {
namespace {

using symbol::kGf;
using symbol::kGfProducts;

constexpr int kMaxSyndromes = 2 * kMaxCorrectable;

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

// Coefficients of Lambda(x) = 1 + Lambda_1 x + ..., Lambda_0 first.
using Connection = std::array<std::uint8_t, kMaxSyndromes + 1>;

// Berlekamp-Massey: the shortest connection polynomial that generates the syndromes, and its
// degree; stops once the degree exceeds `limit`, as it never falls again.
int ShortestRecurrence(std::span<const std::uint8_t> syndromes, int limit, Connection& lambda) {
  const int count = static_cast<int>(syndromes.size());
  Connection previous{};
  lambda = {};
  lambda[0] = 1;
  previous[0] = 1;
  int degree = 0;
  int shift = 1;
  std::uint8_t previousDiscrepancy = 1;
  for (int i = 0; i < count; ++i) {
    std::uint8_t discrepancy = syndromes[Index(i)];
    for (int j = 1; j <= degree; ++j) discrepancy ^= kGfProducts[lambda[Index(j)]][syndromes[Index(i - j)]];
    if (discrepancy == 0) {
      ++shift;
      continue;
    }
    const auto& timesFactor = kGfProducts[kGf.Divide(discrepancy, previousDiscrepancy)];
    const Connection before = lambda;
    for (int j = 0; j + shift <= count; ++j) lambda[Index(j + shift)] ^= timesFactor[previous[Index(j)]];
    if (2 * degree <= i) {
      degree = i + 1 - degree;
      if (degree > limit) return degree;
      previous = before;
      previousDiscrepancy = discrepancy;
      shift = 1;
    } else {
      ++shift;
    }
  }
  return degree;
}

// The positions l in 0 .. n-1 with Lambda(alpha^-l) = 0.
int RootsAmongPositions(int n, int degree, const Connection& lambda) {
  int roots = 0;
  for (int l = 0; l < n; ++l) {
    const auto& timesX = kGfProducts[kGf.Power(symbol::Gf256::kOrder - l)];
    std::uint8_t value = 0;
    for (int m = degree; m >= 0; --m) value = timesX[value] ^ lambda[Index(m)];
    roots += value == 0 ? 1 : 0;
  }
  return roots;
}

}  // namespace

bool RepairWithinReach(int n, int t, std::span<const std::uint8_t> syndromes) {
  if (t < 1 || t > kMaxCorrectable || static_cast<int>(syndromes.size()) < 2 * t) return true;
  Connection lambda;
  const int degree = ShortestRecurrence(syndromes.first(Index(2 * t)), t, lambda);
  // Errors at ν <= t positions make Lambda their locator: degree ν with a root at each of them.
  return degree >= 1 && degree <= t && RootsAmongPositions(n, degree, lambda) == degree;
}

}  // namespace editor_decoder
