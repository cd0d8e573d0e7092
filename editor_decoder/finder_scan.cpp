#include "editor_decoder/finder_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "editor_decoder/qr_decoder.h"

namespace editor_decoder {
namespace {

constexpr double kRoundingOffset = 0.499999;
constexpr double kCoordinateLimit = 1 << 30;

constexpr int kScanStep = 2;
constexpr int kMaxRefinements = 8;
constexpr float kDuplicateDistance = 1.0f;

// Run-length bounds in units of u = (whole pattern) / 7.
constexpr float kModuleRunMin = 0.4f;
constexpr float kModuleRunMax = 1.5f;
constexpr float kCentreRunMin = 2.5f;
constexpr float kCentreRunMax = 3.5f;

// One row or column of the current image, addressed by a single index from 0 to its last pixel.
struct ImageLine {
  const std::uint8_t* first;
  std::ptrdiff_t stride;

  ImageLine(const CQrDecoder& decoder, RunAxis axis, int x, int y)
      : first(axis == RunAxis::kHorizontal ? decoder.image + static_cast<std::ptrdiff_t>(y) * decoder.width
                                           : decoder.image + x),
        stride(axis == RunAxis::kHorizontal ? 1 : decoder.width) {}

  bool Dark(int i) const { return first[i * stride] != 0; }
};

bool Within(float run, float u, float lo, float hi) { return run >= lo * u && run <= hi * u; }

// The 1:1:3:1:1 proportions of five measured runs, and the centre they give.
bool RunsFitFinder(RunBoundaries& runs) {
  const int span = runs.outerEnd - runs.outerStart;
  if (span == 0) return false;
  const float u = static_cast<float>(span) / 7.0f;
  const bool modulesFit =
      Within(static_cast<float>(runs.lightStart - runs.outerStart), u, kModuleRunMin, kModuleRunMax) &&
      Within(static_cast<float>(runs.centreStart - runs.lightStart), u, kModuleRunMin, kModuleRunMax) &&
      Within(static_cast<float>(runs.rightStart - runs.centreEnd), u, kModuleRunMin, kModuleRunMax) &&
      Within(static_cast<float>(runs.outerEnd - runs.rightStart), u, kModuleRunMin, kModuleRunMax);
  if (!modulesFit) return false;
  if (!Within(static_cast<float>(runs.centreEnd - runs.centreStart), u, kCentreRunMin, kCentreRunMax)) return false;
  runs.centre = static_cast<float>(runs.outerStart) + static_cast<float>(span) / 2.0f;
  return true;
}

// Eight pixels of a row read as one word: bit i of the result is set where pixel i is dark (any
// non-zero byte) and pixel i - 1 is not, or the other way round. `pixels` points at pixel 0 and
// pixel -1 is read too.
constexpr std::size_t kGroupPixels = 8;

std::uint64_t DarkBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  return (((word & kLow7) + kLow7) | word) & kHigh;  // 0x80 in each non-zero byte
}

std::uint8_t ChangedPixels(const std::uint8_t* pixels) {
  std::uint64_t here = 0;
  std::uint64_t before = 0;
  std::memcpy(&here, pixels, sizeof here);
  std::memcpy(&before, pixels - 1, sizeof before);
  // Bit 8 i + 7 to bit i: the eight bit positions land apart in the top byte of the product.
  constexpr std::uint64_t kGather = 0x0102040810204080ULL;
  return static_cast<std::uint8_t>((((DarkBytes(here) ^ DarkBytes(before)) >> 7) * kGather) >> 56);
}

// For each byte of changed pixels, their offsets in ascending order and how many there are.
struct ColourChanges {
  std::array<int, kGroupPixels> offsets{};
  std::size_t count = 0;
};

constexpr std::array<ColourChanges, 256> kColourChanges = [] {
  std::array<ColourChanges, 256> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits) {
    for (std::size_t i = 0; i < kGroupPixels; ++i) {
      if ((bits >> i) & 1) table[bits].offsets[table[bits].count++] = static_cast<int>(i);
    }
  }
  return table;
}();

// One image row as runs of equal pixels: run k covers [starts[k], starts[k + 1]), starts[count]
// is the width, and the runs alternate in colour from that of pixel 0. The scan walks each row
// once into runs and tests every dark run on them, where testing it by walking the pixels would
// cross the same runs again for every dark run of the row.
struct RowRuns {
  std::vector<int> starts;  // the first `count` + 1 entries hold the current row
  std::size_t count = 0;
  bool firstDark = false;

  void Measure(const CQrDecoder& decoder, int y) {
    const std::uint8_t* row = decoder.image + static_cast<std::ptrdiff_t>(y) * decoder.width;
    const int width = decoder.width;
    // Room for a whole group of changes written past the last one found.
    starts.resize(static_cast<std::size_t>(width) + kGroupPixels + 1);
    starts[0] = 0;
    firstDark = row[0] != 0;
    std::size_t found = 1;
    int x = 1;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight pixels at a time without a branch: the pixels whose darkness differs from their
      // left neighbour's as one byte, and the columns of its set bits from a table.
      for (; x + static_cast<int>(kGroupPixels) <= width; x += static_cast<int>(kGroupPixels)) {
        const ColourChanges& changes = kColourChanges[ChangedPixels(row + x)];
        std::array<int, kGroupPixels> columns;
        for (std::size_t i = 0; i < kGroupPixels; ++i) columns[i] = x + changes.offsets[i];
        std::memcpy(starts.data() + found, columns.data(), sizeof columns);
        found += changes.count;
      }
    }
    // The rest pixel by pixel, every column written as a start and kept only where the colour
    // changes, since noisy rows change colour too irregularly for a branch to guess.
    bool dark = row[x - 1] != 0;
    for (; x < width; ++x) {
      const bool next = row[x] != 0;
      starts[found] = x;
      found += next != dark ? 1 : 0;
      dark = next;
    }
    starts[found] = width;
    count = found;
  }
  std::size_t Count() const { return count; }
  bool Dark(std::size_t k) const { return (k % 2 == 0) == firstDark; }

  // The horizontal run test of CheckRunsAcross at any pixel of dark run k, read off the runs:
  // the centre and the left light run must not start at the first column, and neither these nor
  // the right outer run may reach the last.
  bool Around(std::size_t k, RunBoundaries& runs) const {
    const int width = starts[count];
    if (starts[k] == 0 || starts[k - 1] == 0 || k + 3 > count) return false;
    if (starts[k + 1] == width || starts[k + 2] == width || starts[k + 3] == width) return false;
    runs.outerStart = starts[k - 2];
    runs.lightStart = starts[k - 1];
    runs.centreStart = starts[k];
    runs.centreEnd = starts[k + 1];
    runs.rightStart = starts[k + 2];
    runs.outerEnd = starts[k + 3];
    return RunsFitFinder(runs);
  }
};

bool FindCentre(const CQrDecoder& decoder, float& cx, float& cy) {
  RunBoundaries runs;
  for (int i = 0; i < kMaxRefinements; ++i) {
    if (!CheckRunsAcross(decoder, RoundHalf(cx), RoundHalf(cy), RunAxis::kHorizontal, runs)) return false;
    const float nextX = runs.centre;
    if (!CheckRunsAcross(decoder, RoundHalf(nextX), RoundHalf(cy), RunAxis::kVertical, runs)) return false;
    const float nextY = runs.centre;
    const bool settled = nextX == cx && nextY == cy;
    cx = nextX;
    cy = nextY;
    if (settled) break;
  }
  return true;
}

bool IsKnown(const CQrDecoder& decoder, float cx, float cy) {
  for (int i = 0; i < decoder.finderCount; ++i) {
    const FinderCandidate& f = decoder.finders[static_cast<std::size_t>(i)];
    if (std::fabs(f.x - cx) < kDuplicateDistance && std::fabs(f.y - cy) < kDuplicateDistance) return true;
  }
  return false;
}

}  // namespace

int RoundHalf(float v) {
  const double r = static_cast<double>(v) + kRoundingOffset;
  if (!(r > -kCoordinateLimit)) return -static_cast<int>(kCoordinateLimit);
  if (r > kCoordinateLimit) return static_cast<int>(kCoordinateLimit);
  return static_cast<int>(r);
}

float RayAngle(PointF p, PointF q) {
  const float length = Distance(p, q);
  const float theta = length > 0 ? std::asin(std::fmin(1.0f, std::fabs(q.y - p.y) / length)) : 0.0f;
  const float pi = std::numbers::pi_v<float>;
  const bool right = q.x > p.x;
  const bool below = q.y > p.y;
  if (right) return below ? 2 * pi - theta : theta;
  return below ? pi + theta : pi - theta;
}

bool CheckRunsAcross(const CQrDecoder& decoder, int x, int y, RunAxis axis, RunBoundaries& runs) {
  if (x < 0 || y < 0 || x >= decoder.width - 1 || y >= decoder.height - 1) return false;
  const bool horizontal = axis == RunAxis::kHorizontal;
  const ImageLine line(decoder, axis, x, y);
  const int start = horizontal ? x : y;
  const int last = (horizontal ? decoder.width : decoder.height) - 1;
  if (!line.Dark(start)) return false;

  int i = start;
  while (i > 0 && line.Dark(i - 1)) --i;
  if (i == 0) return false;  // the centre run touches the first pixel
  runs.centreStart = i;
  while (i > 0 && !line.Dark(i - 1)) --i;
  if (i == 0) return false;  // so does the light run
  runs.lightStart = i;
  while (i > 0 && line.Dark(i - 1)) --i;
  runs.outerStart = i;  // the outer dark run may reach the first pixel

  i = start;
  while (i < last && line.Dark(i + 1)) ++i;
  if (i == last) return false;
  runs.centreEnd = i + 1;
  i = runs.centreEnd;
  while (i < last && !line.Dark(i + 1)) ++i;
  if (i == last) return false;
  runs.rightStart = i + 1;
  i = runs.rightStart;
  while (i < last && line.Dark(i + 1)) ++i;
  if (i == last) return false;
  runs.outerEnd = i + 1;

  return RunsFitFinder(runs);
}

int ScanFinders(CQrDecoder& decoder) {
  RunBoundaries runs;
  RowRuns row;
  for (int y = kScanStep; y < decoder.height - 2; y += kScanStep) {
    row.Measure(decoder, y);
    for (std::size_t k = 0; k < row.Count(); ++k) {
      if (!row.Dark(k)) continue;
      // Every pixel of a dark run sees the same five runs, so the run is tested once, if the
      // scan's columns 2, 4, 6, ... below width - 2 meet it at all.
      const int tested = std::max(row.starts[k] + row.starts[k] % kScanStep, kScanStep);
      if (tested >= decoder.width - 2) break;
      if (tested >= row.starts[k + 1]) continue;
      if (!row.Around(k, runs)) continue;
      float cx = runs.centre;
      if (!CheckRunsAcross(decoder, RoundHalf(cx), y, RunAxis::kVertical, runs)) continue;
      float cy = runs.centre;
      if (!FindCentre(decoder, cx, cy) || IsKnown(decoder, cx, cy)) continue;
      decoder.finders[static_cast<std::size_t>(decoder.finderCount++)] = FinderCandidate{cx, cy, 0};
      if (decoder.finderCount == kMaxFinderCandidates) return decoder.finderCount;
    }
  }
  return decoder.finderCount;
}

}  // namespace editor_decoder
