#include "symbol/mask_penalty.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace symbol {
namespace {

using Line = std::array<std::uint8_t, kMaxSymbolSize>;

constexpr unsigned kFinderLikeBits = 0b1011101;

int ScoreRunsAndFinderLike(const Line& line, int n) {
  int score = 0;
  int run = 0;
  unsigned window = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t dark = line[static_cast<std::size_t>(i)];
    run = (i > 0 && dark == line[static_cast<std::size_t>(i - 1)]) ? run + 1 : 1;
    const bool runEnds = i + 1 == n || line[static_cast<std::size_t>(i + 1)] != dark;
    if (runEnds && run >= kPenaltyRunMinimum) score += run - 2;
    window = ((window << 1) | dark) & 0x7F;
    if (i >= 6 && window == kFinderLikeBits) {
      const int j = i - 6;
      const bool lightBefore = j == 0 || line[static_cast<std::size_t>(j - 1)] == 0;
      const bool lightAfter = i + 1 == n || line[static_cast<std::size_t>(i + 1)] == 0;
      if (lightBefore && lightAfter) score += kPenaltyFinderLike;
    }
  }
  return score;
}

int ScoreBlocks(const ModuleMatrix& m, int n) {
  int score = 0;
  for (int x = 0; x + 1 < n; ++x) {
    for (int y = 0; y + 1 < n; ++y) {
      const bool d = IsDarkCell(m.at(x, y));
      if (IsDarkCell(m.at(x + 1, y)) == d && IsDarkCell(m.at(x, y + 1)) == d && IsDarkCell(m.at(x + 1, y + 1)) == d) {
        score += kPenaltyBlock;
      }
    }
  }
  return score;
}

int ScoreBalance(int darkCount, int n) {
  const int light = n * n - darkCount;
  const int percent = 100 * light / (n * n);
  return kPenaltyBalanceStep * (std::abs(50 - percent) / 5);
}

}  // namespace

int EvaluatePenalty(const ModuleMatrix& matrix, int size) {
  if (size <= 0 || size > kMaxSymbolSize) return 0;
  int score = 0;
  int darkCount = 0;
  Line line{};
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      line[static_cast<std::size_t>(y)] = IsDarkCell(matrix.at(x, y)) ? 1 : 0;
      darkCount += line[static_cast<std::size_t>(y)];
    }
    score += ScoreRunsAndFinderLike(line, size);
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) line[static_cast<std::size_t>(x)] = IsDarkCell(matrix.at(x, y)) ? 1 : 0;
    score += ScoreRunsAndFinderLike(line, size);
  }
  return score + ScoreBlocks(matrix, size) + ScoreBalance(darkCount, size);
}

}  // namespace symbol
