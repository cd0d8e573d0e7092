#include "symbol/reed_solomon.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "symbol/galois_field.h"
#include "symbol/generator_polynomials.h"

namespace symbol {
namespace {

// exp over two periods, so a sum of two logarithms indexes it without the modulo.
constexpr std::array<std::uint8_t, 510> MakeDoubledExp() {
  std::array<std::uint8_t, 510> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = kGf.exp[i % 255];
  return table;
}
constexpr auto kExpDoubled = MakeDoubledExp();

}  // namespace

bool ComputeEcBlock(std::span<std::uint8_t> workArea, int dataCount, int ecCount) {
  const std::span<const std::uint8_t> generator = GeneratorLogCoefficients(ecCount);
  const int span = std::max(dataCount, ecCount);
  if (generator.empty() || dataCount < 0 || static_cast<std::size_t>(span) + 1 > workArea.size()) return false;
  std::uint8_t* area = workArea.data();
  // Long division in place: the area is the running dividend, its first byte the next quotient term.
  for (int step = 0; step < dataCount; ++step) {
    const std::uint8_t lead = area[0];
    std::memmove(area, area + 1, static_cast<std::size_t>(span));
    area[span] = 0;
    if (lead == 0) continue;
    const unsigned leadLog = kGf.log[lead];
    for (int j = 0; j < ecCount; ++j) area[j] ^= kExpDoubled[leadLog + generator[static_cast<std::size_t>(j)]];
  }
  return true;
}

}  // namespace symbol
