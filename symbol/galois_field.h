#pragma once
// GF(2^8) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 (0x11D) and generator alpha = 2,
// the field of QR Code's Reed-Solomon codes. Tables are computed at compile time.

#include <array>
#include <cstdint>

namespace symbol {

inline constexpr unsigned kGfPrimitivePolynomial = 0x11D;

struct GfTables {
  std::array<std::uint8_t, 256> exp;  // exp[i] = alpha^i for i < 255; exp[255] = 1
  std::array<std::uint8_t, 256> log;  // log[v] for v >= 1; log[0] = 0 and is never meaningful
};

constexpr GfTables MakeGfTables() {
  GfTables t{};
  unsigned value = 1;
  for (unsigned i = 0; i < 255; ++i) {
    t.exp[i] = static_cast<std::uint8_t>(value);
    t.log[value] = static_cast<std::uint8_t>(i);
    value <<= 1;
    if (value & 0x100) value ^= kGfPrimitivePolynomial;
  }
  t.exp[255] = t.exp[0];
  return t;
}

inline constexpr GfTables kGf = MakeGfTables();

constexpr const std::array<std::uint8_t, 256>& GfExp() { return kGf.exp; }
constexpr const std::array<std::uint8_t, 256>& GfLog() { return kGf.log; }

constexpr std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b) {
  if (a == 0 || b == 0) return 0;
  return kGf.exp[(kGf.log[a] + kGf.log[b]) % 255];
}

}  // namespace symbol
