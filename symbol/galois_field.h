#pragma once
// The two binary extension fields of QR Code, with generator alpha = 2 and tables computed at
// compile time: GF(2^8) with x^8 + x^4 + x^3 + x^2 + 1 (0x11D) for the Reed-Solomon codes, and
// GF(2^4) with x^4 + x + 1 (0x13) for the BCH code of the format information.

#include <array>
#include <cstddef>
#include <cstdint>

namespace symbol {

template <unsigned kBits, unsigned kPolynomial>
struct GaloisField {
  static constexpr int kOrder = (1 << kBits) - 1;  // the number of non-zero elements

  // exp[i] = alpha^i over two periods, so that a sum of two logarithms indexes it without a
  // modulo; exp[kOrder] = 1.
  std::array<std::uint8_t, 2 * kOrder> exp{};
  std::array<std::uint8_t, kOrder + 1> log{};  // log[v] for v >= 1; log[0] = 0 and is never meaningful

  static constexpr GaloisField Make() {
    GaloisField field;
    unsigned value = 1;
    for (int i = 0; i < kOrder; ++i) {
      field.exp[At(i)] = static_cast<std::uint8_t>(value);
      field.exp[At(i + kOrder)] = static_cast<std::uint8_t>(value);
      field.log[value] = static_cast<std::uint8_t>(i);
      value <<= 1;
      if (value & (1u << kBits)) value ^= kPolynomial;
    }
    return field;
  }

  // alpha^exponent for any exponent >= 0.
  constexpr std::uint8_t Power(int exponent) const { return exp[At(exponent % kOrder)]; }

  constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) const {
    if (a == 0 || b == 0) return 0;
    return exp[At(log[a] + log[b])];
  }

  // a / b; b must not be 0.
  constexpr std::uint8_t Divide(std::uint8_t a, std::uint8_t b) const {
    if (a == 0) return 0;
    return exp[At(log[a] + kOrder - log[b])];
  }

  // 1 / a; a must not be 0.
  constexpr std::uint8_t Inverse(std::uint8_t a) const { return exp[At(kOrder - log[a])]; }

 private:
  static constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }
};

inline constexpr unsigned kGfPrimitivePolynomial = 0x11D;
inline constexpr unsigned kGf16Polynomial = 0x13;

using Gf256 = GaloisField<8, kGfPrimitivePolynomial>;
using Gf16 = GaloisField<4, kGf16Polynomial>;

inline constexpr Gf256 kGf = Gf256::Make();
inline constexpr Gf16 kGf16 = Gf16::Make();

constexpr std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b) { return kGf.Multiply(a, b); }

// Every product of two elements of GF(256), row a holding a * b at column b: a lookup per product
// where a decoder runs thousands of them per block.
using GfProductTable = std::array<std::array<std::uint8_t, 256>, 256>;
extern const GfProductTable kGfProducts;

}  // namespace symbol
