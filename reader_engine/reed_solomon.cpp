#include "reader_engine/reed_solomon.h"

#include <algorithm>

#include "symbol/galois_field.h"

namespace reader_engine {
namespace {

constexpr int kFieldOrder = 255;
constexpr int kMaxBlockLength = 255;  // positions are powers of alpha, so a block is at most 255 long

using symbol::kGf;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Sum of coefficients[i] * x^i, by Horner's rule from the highest term.
std::uint8_t Evaluate(std::span<const std::uint8_t> coefficients, std::uint8_t x) {
  std::uint8_t value = 0;
  for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) value = kGf.Multiply(value, x) ^ *it;
  return value;
}

// S_i = c(alpha^i) by Horner's rule, all e of them in one pass over the block; true when all
// are zero.
bool ComputeSyndromes(RsDecoder& d) {
  std::fill(d.syndromes.begin(), d.syndromes.end(), 0);
  for (const std::uint8_t c : d.codewords) {
    for (int i = 0; i < d.ecCount; ++i) {
      const std::uint8_t s = d.syndromes[At(i)];
      d.syndromes[At(i)] = (s == 0 ? 0 : kGf.exp[At(kGf.log[s] + i)]) ^ c;  // s x alpha^i, plus c
    }
  }
  return std::all_of(d.syndromes.begin(), d.syndromes.begin() + d.ecCount, [](std::uint8_t s) { return s == 0; });
}

// The shortest linear recurrence of the syndromes: the error locator Lambda(x), whose roots are
// the inverses of alpha^p for the error positions p.
void BerlekampMassey(RsDecoder& d) {
  std::fill(d.locator.begin(), d.locator.end(), 0);
  std::fill(d.previousLocator.begin(), d.previousLocator.end(), 0);
  d.locator[0] = 1;
  d.previousLocator[0] = 1;
  int length = 0;
  int shift = 1;
  std::uint8_t previousDiscrepancy = 1;
  const int size = static_cast<int>(d.locator.size());
  for (int n = 0; n < d.ecCount; ++n) {
    std::uint8_t discrepancy = d.syndromes[At(n)];
    for (int i = 1; i <= length; ++i) discrepancy ^= kGf.Multiply(d.locator[At(i)], d.syndromes[At(n - i)]);
    if (discrepancy == 0) {
      ++shift;
      continue;
    }
    const std::uint8_t factor = kGf.Divide(discrepancy, previousDiscrepancy);
    const bool lengthens = 2 * length <= n;
    if (lengthens) d.scratch = d.locator;
    for (int i = 0; i + shift < size; ++i) {
      d.locator[At(i + shift)] ^= kGf.Multiply(factor, d.previousLocator[At(i)]);
    }
    if (lengthens) {
      length = n + 1 - length;
      d.previousLocator = d.scratch;
      previousDiscrepancy = discrepancy;
      shift = 1;
    } else {
      ++shift;
    }
  }
  d.locatorDegree = length;
}

// Omega(x) = S(x) Lambda(x) mod x^e.
void ComputeEvaluator(RsDecoder& d) {
  for (int k = 0; k < d.ecCount; ++k) {
    std::uint8_t value = 0;
    for (int i = 0; i <= k && i <= d.locatorDegree; ++i) {
      value ^= kGf.Multiply(d.locator[At(i)], d.syndromes[At(k - i)]);
    }
    d.evaluator[At(k)] = value;
  }
}

// Chien search: alpha^a with Lambda(alpha^a) = 0 marks position p = 255 - a.
bool FindPositions(RsDecoder& d) {
  const std::span<const std::uint8_t> locator(d.locator.data(), At(d.locatorDegree + 1));
  d.errorCount = 0;
  for (int a = 1; a <= kFieldOrder; ++a) {
    if (Evaluate(locator, kGf.exp[At(a)]) != 0) continue;
    const int position = kFieldOrder - a;
    if (d.errorCount == d.ecCount || position >= static_cast<int>(d.codewords.size())) return false;
    d.positions[At(d.errorCount++)] = static_cast<std::uint8_t>(position);
  }
  return d.errorCount > 0;
}

// Forney: with first root alpha^0, the value at X = alpha^p is X Omega(1/X) / Lambda'(1/X).
bool CorrectErrors(RsDecoder& d) {
  const std::span<const std::uint8_t> evaluator(d.evaluator.data(), At(d.ecCount));
  for (int k = 0; k < d.errorCount; ++k) {
    const int position = d.positions[At(k)];
    const std::uint8_t x = kGf.exp[At(position)];
    const std::uint8_t inverse = kGf.exp[At(kFieldOrder - position)];
    // The formal derivative keeps the odd terms: sum of Lambda_i x^(i-1) over odd i.
    std::uint8_t derivative = 0;
    std::uint8_t inverseSquared = kGf.Multiply(inverse, inverse);
    std::uint8_t power = 1;
    for (int i = 1; i <= d.locatorDegree; i += 2) {
      derivative ^= kGf.Multiply(d.locator[At(i)], power);
      power = kGf.Multiply(power, inverseSquared);
    }
    if (derivative == 0) return false;
    const std::uint8_t magnitude = kGf.Multiply(x, kGf.Divide(Evaluate(evaluator, inverse), derivative));
    d.codewords[d.codewords.size() - 1 - At(position)] ^= magnitude;
  }
  return true;
}

}  // namespace

void RsInit(RsDecoder& decoder, std::span<std::uint8_t> block, int ecCount) {
  decoder.codewords = block;
  decoder.ecCount = ecCount;
  decoder.locatorDegree = 0;
  decoder.errorCount = 0;
}

bool RsCorrect(RsDecoder& d) {
  if (d.ecCount < 0 || d.ecCount > kMaxRsEcCodewords) return false;
  if (d.codewords.size() > At(kMaxBlockLength) || At(d.ecCount) > d.codewords.size()) return false;
  if (ComputeSyndromes(d)) return true;
  BerlekampMassey(d);
  ComputeEvaluator(d);
  if (!FindPositions(d) || !CorrectErrors(d)) return false;
  return ComputeSyndromes(d);
}

}  // namespace reader_engine
