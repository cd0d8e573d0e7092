#include "symbol/reed_solomon.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "symbol/galois_field.h"
#include "symbol/generator_polynomials.h"

namespace symbol {

bool ComputeEcBlock(std::span<std::uint8_t> workArea, int dataCount, int ecCount) {
  const std::span<const std::uint8_t> generator = GeneratorLogCoefficients(ecCount);
  if (generator.empty() || dataCount < 0 ||
      static_cast<std::size_t>(std::max(dataCount, ecCount)) + 1 > workArea.size()) {
    return false;
  }
  // Long division keeping only the running remainder: each data codeword, added to the
  // remainder's leading term, is the next quotient term, whose multiple of g_E is subtracted.
  std::array<std::uint8_t, kMaxGeneratorDegree> remainder{};
  const auto e = static_cast<std::size_t>(ecCount);
  for (int i = 0; i < dataCount; ++i) {
    const std::uint8_t factor = workArea[static_cast<std::size_t>(i)] ^ remainder[0];
    std::memmove(remainder.data(), remainder.data() + 1, e - 1);
    remainder[e - 1] = 0;
    if (factor == 0) continue;
    const unsigned factorLog = kGf.log[factor];
    for (std::size_t j = 0; j < e; ++j) remainder[j] ^= kGf.exp[factorLog + generator[j]];
  }
  std::copy_n(remainder.begin(), e, workArea.begin());
  return true;
}

}  // namespace symbol
