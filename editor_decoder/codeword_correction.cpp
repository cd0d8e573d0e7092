#include "editor_decoder/codeword_correction.h"

#include <algorithm>

#include "editor_decoder/correction_reach.h"
#include "symbol/galois_field.h"
#include "symbol/generator_polynomials.h"
#include "symbol/interleaving.h"
#include "symbol/placement_path.h"

namespace editor_decoder {
namespace {

using symbol::kGf;
using symbol::kGfProducts;  // a damaged block costs thousands of products per try, a candidate up to 81 tries

std::uint8_t GfMultiply(std::uint8_t a, std::uint8_t b) { return kGfProducts[a][b]; }

// Division as one more product. No caller divides by 0; there the quotient stays a, as it did
// when dividing through the logarithms.
std::uint8_t GfDivide(std::uint8_t a, std::uint8_t b) { return b == 0 ? a : kGfProducts[a][kGf.Inverse(b)]; }

std::size_t Index(int i) { return static_cast<std::size_t>(i); }

int CountChanged(std::span<const std::uint8_t> corrected, std::span<const std::uint8_t> received) {
  int changed = 0;
  for (std::size_t i = 0; i < corrected.size(); ++i) changed += corrected[i] != received[i] ? 1 : 0;
  return changed;
}

// Collects `stream.size()` codewords from the data cells along the placement path, most
// significant bit first. False if the path runs out first, which only a wrongly flagged matrix
// can cause.
bool ReadPlacementOrder(const symbol::ModuleMatrix& matrix, int size, std::span<std::uint8_t> stream) {
  std::size_t count = 0;
  int bits = 0;
  unsigned value = 0;
  symbol::WalkPlacementPath(matrix, size, [&](int x, int y) {
    value = (value << 1) | (matrix.at(x, y) & 1u);
    if (++bits < 8) return true;
    stream[count++] = static_cast<std::uint8_t>(value);
    bits = 0;
    value = 0;
    return count < stream.size();
  });
  return count == stream.size();
}

// Writes the blocks one after another into `blocks`, undoing the interleaving of the symbol's
// codeword sequence.
void DeInterleave(std::span<const std::uint8_t> stream, const symbol::CodewordLayout& layout,
                  std::span<std::uint8_t> blocks) {
  std::size_t out = 0;
  for (int b = 0; b < layout.blockCount; ++b) {
    const int dataCount = symbol::BlockDataCount(layout, b);
    for (int i = 0; i < dataCount; ++i) blocks[out++] = stream[Index(symbol::DataCodewordPosition(layout, b, i))];
    for (int i = 0; i < layout.ecPerBlock; ++i) blocks[out++] = stream[Index(symbol::EcCodewordPosition(layout, b, i))];
  }
}

// A zero pivot need not mean a singular system, only an unlucky row order: retry with the rows
// rotated before giving up.
std::optional<std::array<std::uint8_t, kMaxCorrectable>> SolveWithRotations(const GfSystem& system) {
  for (int rotation = 0; rotation < system.size; ++rotation) {
    GfSystem rotated = system;
    for (int row = 0; row < system.size; ++row) {
      rotated.rows[Index(row)] = system.rows[Index((row + rotation) % system.size)];
    }
    if (auto solution = SolveGf(rotated)) return solution;
  }
  return std::nullopt;
}

// Σ_m S_(k+m) Λ_m = S_(k+ν) for k = 0 .. ν-1.
GfSystem LocatorSystem(std::span<const std::uint8_t> syndromes, int nu) {
  GfSystem system;
  system.size = nu;
  for (int k = 0; k < nu; ++k) {
    for (int m = 0; m < nu; ++m) system.rows[Index(k)][Index(m)] = syndromes[Index(k + m)];
    system.rows[Index(k)][Index(nu)] = syndromes[Index(k + nu)];
  }
  return system;
}

// Chien search: position l is an error when α^(lν) = Σ_m Λ_m α^(lm), that is when α^l is a root
// of x^ν + Σ_m Λ_m x^m (in GF(2^8) adding is subtracting), which Horner's rule evaluates with ν
// products. False unless exactly ν positions satisfy it.
bool FindErrorPositions(int n, int nu, std::span<const std::uint8_t> locator, std::span<int> positions) {
  int found = 0;
  for (int l = 0; l < n; ++l) {
    const auto& timesX = kGfProducts[kGf.Power(l)];
    std::uint8_t value = 1;
    for (int m = nu - 1; m >= 0; --m) value = timesX[value] ^ locator[Index(m)];
    if (value != 0) continue;
    if (found == nu) return false;
    positions[Index(found++)] = l;
  }
  return found == nu;
}

// Σ_d α^(m l_d) e_d = S_m for m = 0 .. ν-1.
GfSystem ValueSystem(std::span<const std::uint8_t> syndromes, std::span<const int> positions, int nu) {
  GfSystem system;
  system.size = nu;
  for (int m = 0; m < nu; ++m) {
    for (int d = 0; d < nu; ++d) system.rows[Index(m)][Index(d)] = kGf.Power(m * positions[Index(d)]);
    system.rows[Index(m)][Index(nu)] = syndromes[Index(m)];
  }
  return system;
}

// Tries to explain the syndromes with exactly ν errors and keeps the repair only if the block
// then checks.
bool TryErrorCount(int n, int k, std::span<std::uint8_t> block, std::span<const std::uint8_t> syndromes, int nu) {
  const auto locator = SolveWithRotations(LocatorSystem(syndromes, nu));
  if (!locator) return false;
  std::array<int, kMaxCorrectable> positions{};
  if (!FindErrorPositions(n, nu, *locator, positions)) return false;
  const auto values = SolveWithRotations(ValueSystem(syndromes, positions, nu));
  if (!values) return false;
  for (int d = 0; d < nu; ++d) block[Index(n - 1 - positions[Index(d)])] ^= (*values)[Index(d)];
  if (CheckBlock(n, k, block)) return true;
  for (int d = 0; d < nu; ++d) block[Index(n - 1 - positions[Index(d)])] ^= (*values)[Index(d)];
  return false;
}

// S_b for b = 0 .. syndromes.size() - 1: the block evaluated at alpha^b by Horner's rule, its
// first codeword the highest power. The syndromes run side by side, one product each per
// codeword, rather than one after another along the block.
void ComputeSyndromes(int n, std::span<const std::uint8_t> block, std::span<std::uint8_t> syndromes) {
  std::array<const std::array<std::uint8_t, 256>*, 2 * kMaxCorrectable> timesRoot{};
  for (std::size_t b = 0; b < syndromes.size(); ++b) {
    timesRoot[b] = &kGfProducts[kGf.Power(static_cast<int>(b))];
    syndromes[b] = 0;
  }
  for (int i = 0; i < n; ++i) {
    const std::uint8_t codeword = block[Index(i)];
    for (std::size_t b = 0; b < syndromes.size(); ++b) syndromes[b] = (*timesRoot[b])[syndromes[b]] ^ codeword;
  }
}

}  // namespace

bool ReadCodewords(const symbol::ModuleMatrix& matrix, int version, int level, CodewordBuffer& buffer) {
  buffer.dataCount = 0;
  buffer.correctedCount = 0;
  if (!symbol::IsValidVersion(version) || !symbol::IsValidLevel(level)) return false;
  const symbol::CodewordLayout layout = symbol::CodewordLayoutOf(version, level);
  const symbol::BlockSpecPair specs = symbol::BlockSpecs(version, level);

  std::array<std::uint8_t, kMaxCodewords> stream{};
  const auto codewords = std::span(stream).first(Index(layout.totalCodewords));
  if (!ReadPlacementOrder(matrix, symbol::SymbolSize(version), codewords)) return false;
  DeInterleave(codewords, layout, buffer.bytes);

  // Each block's data moves down to the end of the data gathered so far, which never reaches
  // into a block not yet corrected.
  int blockOffset = 0;
  int dataOffset = 0;
  for (const symbol::BlockSpec& spec : {specs.first, specs.second}) {
    for (int b = 0; b < spec.count; ++b) {
      const auto block = std::span(buffer.bytes).subspan(Index(blockOffset), Index(spec.totalCodewords));
      std::array<std::uint8_t, symbol::kMaxBlockCodewords> received{};
      std::ranges::copy(block, received.begin());
      if (!CorrectBlock(spec.totalCodewords, spec.dataCodewords, block, spec.correctableErrors)) return false;
      buffer.correctedCount += CountChanged(block, received);
      std::copy_n(block.begin(), spec.dataCodewords, buffer.bytes.begin() + dataOffset);
      blockOffset += spec.totalCodewords;
      dataOffset += spec.dataCodewords;
    }
  }
  buffer.dataCount = dataOffset;
  return true;
}

bool CorrectBlock(int n, int k, std::span<std::uint8_t> block, int t) {
  if (t <= 0 || t > kMaxCorrectable || 2 * t > n - k || static_cast<int>(block.size()) < n) {
    return CheckBlock(n, k, block);
  }
  // The generator's roots are alpha^0 .. alpha^(n-k-1), so a valid block has zero syndromes
  // there. Non-zero ones rule the check out; zero ones leave no error pattern of at most t
  // codewords to find, so the block is valid or beyond repair.
  std::array<std::uint8_t, 2 * kMaxCorrectable> syndromes{};
  const auto measured = std::span(syndromes).first(Index(2 * t));
  ComputeSyndromes(n, block, measured);
  if (std::all_of(measured.begin(), measured.end(), [](std::uint8_t s) { return s == 0; })) {
    return CheckBlock(n, k, block);
  }
  if (!RepairWithinReach(n, t, measured)) return false;
  return FindErrors(n, k, block, t, measured);
}

bool CheckBlock(int n, int k, std::span<const std::uint8_t> block) {
  const std::span<const std::uint8_t> generator = symbol::GeneratorLogCoefficients(n - k);
  if (generator.empty() || n > symbol::kMaxBlockCodewords || static_cast<int>(block.size()) < n) return false;
  std::array<std::uint8_t, symbol::kMaxBlockCodewords> work{};
  std::copy_n(block.begin(), n, work.begin());
  for (int i = 0; i < k; ++i) {
    const std::uint8_t lead = work[Index(i)];
    if (lead == 0) continue;
    for (std::size_t j = 0; j < generator.size(); ++j) {
      work[Index(i + 1) + j] ^= GfMultiply(lead, kGf.exp[generator[j]]);
    }
  }
  for (int i = k; i < n; ++i) {
    if (work[Index(i)] != 0) return false;
  }
  return true;
}

bool FindErrors(int n, int k, std::span<std::uint8_t> block, int t, std::span<const std::uint8_t> syndromes) {
  if (t > kMaxCorrectable || static_cast<int>(syndromes.size()) < 2 * t || static_cast<int>(block.size()) < n) {
    return false;
  }
  for (int nu = 1; nu <= t; ++nu) {
    if (TryErrorCount(n, k, block, syndromes, nu)) return true;
  }
  return false;
}

std::optional<std::array<std::uint8_t, kMaxCorrectable>> SolveGf(GfSystem system) {
  const int size = system.size;
  if (size < 1 || size > kMaxCorrectable) return std::nullopt;
  auto& a = system.rows;
  for (int col = 0; col < size; ++col) {
    const std::uint8_t pivot = a[Index(col)][Index(col)];
    if (pivot == 0) return std::nullopt;
    for (int row = col + 1; row < size; ++row) {
      const std::uint8_t factor = GfDivide(a[Index(row)][Index(col)], pivot);
      if (factor == 0) continue;
      const auto& timesFactor = kGfProducts[factor];
      for (int c = col; c <= size; ++c) a[Index(row)][Index(c)] ^= timesFactor[a[Index(col)][Index(c)]];
    }
  }
  std::array<std::uint8_t, kMaxCorrectable> solution{};
  for (int row = size - 1; row >= 0; --row) {
    std::uint8_t sum = a[Index(row)][Index(size)];
    for (int c = row + 1; c < size; ++c) sum ^= GfMultiply(a[Index(row)][Index(c)], solution[Index(c)]);
    solution[Index(row)] = GfDivide(sum, a[Index(row)][Index(row)]);
  }
  return solution;
}

}  // namespace editor_decoder
