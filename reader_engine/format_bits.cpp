#include "reader_engine/format_bits.h"

#include "symbol/format_version_info.h"
#include "symbol/galois_field.h"

namespace reader_engine {
namespace {

using symbol::kGf16;

void ComputeSyndromes(FormatDecoder& d, std::uint32_t bits) {
  d.s1 = d.s3 = d.s5 = 0;
  for (int i = 0; i < symbol::kFormatBits; ++i) {
    if ((bits >> i) & 1) {
      d.s1 ^= kGf16.Power(i);
      d.s3 ^= kGf16.Power(3 * i);
      d.s5 ^= kGf16.Power(5 * i);
    }
  }
}

bool SyndromesZero(const FormatDecoder& d) { return d.s1 == 0 && d.s3 == 0 && d.s5 == 0; }

// Peterson's direct solution for up to three errors: the coefficients of
// x^3 + l1 x^2 + l2 x + l3, whose roots alpha^i are the error positions i. False when the
// syndromes fit no error pattern of weight three or less.
bool SolveLocator(const FormatDecoder& d, std::uint8_t& l1, std::uint8_t& l2, std::uint8_t& l3) {
  const std::uint8_t s1Squared = kGf16.Multiply(d.s1, d.s1);
  const std::uint8_t s1Cubed = kGf16.Multiply(s1Squared, d.s1);
  const std::uint8_t determinant = s1Cubed ^ d.s3;
  l1 = d.s1;
  if (determinant == 0) {
    // Only a single error leaves S3 = S1^3 with S1 non-zero.
    l2 = l3 = 0;
    return d.s1 != 0;
  }
  l2 = kGf16.Divide(kGf16.Multiply(s1Squared, d.s3) ^ d.s5, determinant);
  l3 = determinant ^ kGf16.Multiply(d.s1, l2);
  return true;
}

int ReadCopy(const QrMatrix& matrix, int copy) {
  int bits = 0;
  for (int i = 0; i < symbol::kFormatBits; ++i) {
    const symbol::ModulePosition p = symbol::FormatBitPosition(i, copy, matrix.width);
    if (matrix.dark(p.x, p.y)) bits |= 1 << i;
  }
  return bits ^ static_cast<int>(symbol::kFormatXorMask);
}

}  // namespace

bool DecodeFormatBits(FormatDecoder& decoder, std::uint32_t& bits) {
  ComputeSyndromes(decoder, bits);
  if (SyndromesZero(decoder)) return true;
  std::uint8_t l1 = 0;
  std::uint8_t l2 = 0;
  std::uint8_t l3 = 0;
  if (!SolveLocator(decoder, l1, l2, l3)) return false;
  std::uint32_t corrected = bits;
  int roots = 0;
  for (int i = 0; i < symbol::kFormatBits; ++i) {
    const std::uint8_t x = kGf16.Power(i);
    const std::uint8_t value = kGf16.Multiply(kGf16.Multiply(x, x), x ^ l1) ^ kGf16.Multiply(l2, x) ^ l3;
    if (value == 0) {
      corrected ^= 1u << i;
      ++roots;
    }
  }
  if (roots == 0) return false;
  // A word four or more errors away can still yield one to three roots; flipping them gives no
  // codeword, and accepting it would hide an intact first copy behind a wrong level and mask.
  ComputeSyndromes(decoder, corrected);
  if (!SyndromesZero(decoder)) return false;
  bits = corrected;
  return true;
}

bool ReadFormatInformation(FormatDecoder& decoder, QrMatrix& matrix) {
  for (const int copy : {1, 0}) {
    auto bits = static_cast<std::uint32_t>(ReadCopy(matrix, copy));
    if (DecodeFormatBits(decoder, bits)) {
      matrix.ecLevel = symbol::LevelOfFormatIndicator(bits >> 13);
      matrix.mask = static_cast<int>((bits >> 10) & 7);
      return true;
    }
  }
  return false;
}

}  // namespace reader_engine
