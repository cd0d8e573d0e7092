#pragma once
// Reed-Solomon generator polynomials g_n(x) = (x - alpha^0)(x - alpha^1)...(x - alpha^(n-1)) for the
// error-correction codeword counts of ISO/IEC 18004.

#include <cstdint>
#include <span>

namespace symbol {

inline constexpr int kMaxGeneratorDegree = 68;

// True for n = 7, 10, 13, 15, 16, 17, 18 and every even n from 20 to 68.
bool HasGeneratorPolynomial(int n);

// The n coefficients after the leading 1, highest power first, each as its GF(256) logarithm;
// empty when there is no generator for n.
std::span<const std::uint8_t> GeneratorLogCoefficients(int n);

}  // namespace symbol
