// The Berlekamp-Massey bound that spares hopeless blocks the linear systems: it must pass every
// block the systems repair.

#include "editor_decoder/correction_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "editor_decoder/codeword_correction.h"
#include "symbol/galois_field.h"
#include "symbol/reed_solomon.h"

namespace editor_decoder {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::array<std::uint8_t, 2 * kMaxCorrectable> Syndromes(const Bytes& block, int t) {
  std::array<std::uint8_t, 2 * kMaxCorrectable> s{};
  for (int b = 0; b < 2 * t; ++b) {
    std::uint8_t value = 0;
    for (const std::uint8_t c : block) value = symbol::GfMultiply(value, symbol::kGf.Power(b)) ^ c;
    s[static_cast<std::size_t>(b)] = value;
  }
  return s;
}

struct ReachCase {
  int n;
  int k;
  int t;
};

TEST(RepairWithinReach, PassesEveryRepairableBlockAndFewRandomOnes) {
  // Block shapes of versions 1-L (t below the check count allows), 3-H, 5-Q and 40-L.
  constexpr std::array<ReachCase, 4> kCases{{{26, 19, 2}, {35, 13, 11}, {33, 15, 9}, {148, 118, 15}}};
  std::mt19937 rng(3);
  for (const ReachCase& c : kCases) {
    int randomPassed = 0;
    constexpr int kTrials = 200;
    for (int trial = 0; trial < kTrials; ++trial) {
      Bytes area(static_cast<std::size_t>(c.n) + 1, 0);
      for (int i = 0; i < c.k; ++i) area[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rng());
      Bytes block(area.begin(), area.begin() + c.k);
      ASSERT_TRUE(symbol::ComputeEcBlock(area, c.k, c.n - c.k));
      block.insert(block.end(), area.begin(), area.begin() + (c.n - c.k));
      // Up to t errors lie within reach.
      Bytes damaged = block;
      const int errors = 1 + trial % c.t;
      std::vector<int> positions(static_cast<std::size_t>(c.n));
      for (int i = 0; i < c.n; ++i) positions[static_cast<std::size_t>(i)] = i;
      std::shuffle(positions.begin(), positions.end(), rng);
      for (int e = 0; e < errors; ++e) {
        damaged[static_cast<std::size_t>(positions[static_cast<std::size_t>(e)])] ^=
            static_cast<std::uint8_t>(1 + rng() % 255);
      }
      const auto s = Syndromes(damaged, c.t);
      EXPECT_TRUE(RepairWithinReach(c.n, c.t, std::span(s).first(static_cast<std::size_t>(2 * c.t))))
          << c.n << " " << errors;
      // A random block passes only where the linear systems repair it too.
      Bytes random(static_cast<std::size_t>(c.n));
      for (auto& b : random) b = static_cast<std::uint8_t>(rng());
      const auto r = Syndromes(random, c.t);
      const auto rs = std::span(r).first(static_cast<std::size_t>(2 * c.t));
      const bool passed = RepairWithinReach(c.n, c.t, rs);
      Bytes repaired = random;
      if (FindErrors(c.n, c.k, repaired, c.t, rs)) {
        EXPECT_TRUE(passed) << c.n;
      }
      randomPassed += passed ? 1 : 0;
    }
    EXPECT_LT(randomPassed, kTrials / 10) << c.n;
  }
}

}  // namespace
}  // namespace editor_decoder
