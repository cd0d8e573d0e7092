#include "reader_engine/qr_run_finders.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "reader_engine/image_probe.h"

namespace reader_engine {
namespace {

// The five runs dark, light, dark (the core), light, dark of a line through a finder.
struct FiveRuns {
  std::int32_t lengths[5];
  std::int32_t total() const { return lengths[0] + lengths[1] + lengths[2] + lengths[3] + lengths[4]; }
};

// Proportions of a finder: with u = total / 7, the outer runs 0.4 u ... 1.5 u, the core
// 2.5 u ... 3.5 u (the bounds of the editor's decoder, in integers).
// The core is tested first: most runs of a texture fail there.
bool FitsFinder(const FiveRuns& runs) {
  const std::int32_t total = runs.total();
  if (total < 7) return false;
  const std::int32_t core = runs.lengths[2];
  if (14 * core < 5 * total || 2 * core > total) return false;
  for (int i : {0, 1, 3, 4}) {
    const std::int32_t run = runs.lengths[i];
    if (70 * run < 4 * total || 14 * run > 3 * total) return false;
  }
  return true;
}

// A line through the image: the runs either side of a dark pixel, along (dx, dy).
struct Crossing {
  FiveRuns runs;
  std::int32_t start;  // index along the line of the first pixel of the first run
  std::int32_t end;    // index just past the last run
};

// Counts the core run through (x, y) and the light and dark run beyond it on both sides; `reach`
// bounds each run. Index i along the line is pixel (x + i dx, y + i dy) with the line's origin
// at index 0 = the given pixel.
bool CrossAt(const EngineWorkArea& area, int x, int y, int dx, int dy, std::int32_t reach, Crossing& crossing) {
  if (!IsDarkAt(area, x, y)) return false;
  auto dark = [&](int i) { return IsDarkAt(area, x + i * dx, y + i * dy); };
  auto inside = [&](int i) { return InsideImage(area, x + i * dx, y + i * dy); };
  // Walks from index `from` in direction `sign` over a run of colour `wantDark`; returns its end.
  auto walk = [&](int from, int sign, bool wantDark, std::int32_t& length) {
    int i = from;
    length = 0;
    while (inside(i) && dark(i) == wantDark && length <= reach) {
      ++length;
      i += sign;
    }
    return i;
  };
  std::int32_t coreBack = 0, coreAhead = 0;
  int back = walk(0, -1, true, coreBack);
  int ahead = walk(1, 1, true, coreAhead);
  crossing.runs.lengths[2] = coreBack + coreAhead;
  back = walk(back, -1, false, crossing.runs.lengths[1]);
  back = walk(back, -1, true, crossing.runs.lengths[0]);
  ahead = walk(ahead, 1, false, crossing.runs.lengths[3]);
  ahead = walk(ahead, 1, true, crossing.runs.lengths[4]);
  for (std::int32_t length : crossing.runs.lengths) {
    if (length == 0 || length > reach) return false;
  }
  crossing.start = back + 1;
  crossing.end = ahead;
  return FitsFinder(crossing.runs);
}

// Twice the centre of a crossing, as an offset from its origin, in 1/16 pixel.
std::int32_t CentreOffset(const Crossing& crossing) { return (crossing.start + crossing.end - 1) * (kSubpixelOne / 2); }

void Record(RunFinders& finders, const RunFinder& seen) {
  for (int i = 0; i < finders.count; ++i) {
    RunFinder& known = finders.found[static_cast<std::size_t>(i)];
    if (std::abs(known.x - seen.x) > known.module || std::abs(known.y - seen.y) > known.module) continue;
    const std::int32_t rows = known.rows + 1;
    known.x += (seen.x - known.x) / rows;
    known.y += (seen.y - known.y) / rows;
    known.module += (seen.module - known.module) / rows;
    known.rows = rows;
    return;
  }
  if (finders.count < kMaxRunFinders) finders.found[static_cast<std::size_t>(finders.count++)] = seen;
}

// A row's runs fit a finder ending at column `end`: confirmed down the centre column, and the
// row through the vertical centre, both of a size like the row's.
void ConfirmCandidate(const EngineWorkArea& area, int y, int end, const FiveRuns& rowRuns, RunFinders& finders) {
  const std::int32_t total = rowRuns.total();
  const int x = end - total + rowRuns.lengths[0] + rowRuns.lengths[1] + rowRuns.lengths[2] / 2;
  Crossing down{};
  if (!CrossAt(area, x, y, 0, 1, total, down)) return;
  const std::int32_t vertical = down.runs.total();
  if (2 * vertical < total || vertical > 2 * total) return;
  const std::int32_t cy16 = y * kSubpixelOne + CentreOffset(down);
  const int centreRow = (cy16 + kSubpixelOne / 2) >> kSubpixelShift;
  Crossing across{};
  if (!CrossAt(area, x, centreRow, 1, 0, total + total / 2, across)) return;
  const std::int32_t horizontal = across.runs.total();
  Record(finders, {.x = x * kSubpixelOne + CentreOffset(across),
                   .y = cy16,
                   .module = (horizontal + vertical) * kSubpixelOne / 14,
                   .rows = 1});
}

// One bit per pixel of `count` (at most 64) pixels, set where the pixel is dark, sixteen pixels
// at a time where the processor has the instructions for it.
std::uint64_t DarkBits(const std::uint8_t* pixels, int count) {
  std::uint64_t bits = 0;
  int i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= count; i += 16) bits |= static_cast<std::uint64_t>(DarkBitsOf16(pixels + i)) << i;
#endif
  for (; i < count; ++i) bits |= static_cast<std::uint64_t>(pixels[i] < kLightPixel ? 1 : 0) << i;
  return bits;
}

// Every five runs dark, light, dark, light, dark that a light pixel ends are a candidate; the
// light before the row's first dark run does not count. The runs are read off the row's changes
// of colour, 64 pixels at a time.
void ScanRow(const EngineWorkArea& area, int y, RunFinders& finders) {
  const int width = area.width();
  const std::uint8_t* row = &area.pixel(0, y);
  FiveRuns runs{{0, 0, 0, 0, 0}};
  int counted = -1;  // runs since the first dark one, which begins the count; even ones are dark
  int start = 0;     // of the run under way
  bool previousDark = false;
  for (int base = 0; base < width; base += 64) {
    const int count = std::min(64, width - base);
    const std::uint64_t dark = DarkBits(row + base, count);
    std::uint64_t changes = dark ^ ((dark << 1) | (previousDark ? 1 : 0));
    if (count < 64) changes &= (std::uint64_t{1} << count) - 1;
    previousDark = ((dark >> (count - 1)) & 1) != 0;
    for (; changes != 0; changes &= changes - 1) {
      const int x = base + std::countr_zero(changes);
      if (counted >= 0) {
        std::copy(runs.lengths + 1, runs.lengths + 5, runs.lengths);
        runs.lengths[4] = x - start;
        const bool darkRun = counted % 2 == 0;
        ++counted;
        if (darkRun && counted >= 5 && FitsFinder(runs)) ConfirmCandidate(area, y, x, runs, finders);
      } else {
        counted = 0;
      }
      start = x;
    }
  }
}

}  // namespace

void FindRunFinders(const EngineWorkArea& area, RunFinders& finders) {
  finders.count = 0;
  for (int y = 0; y < area.height(); ++y) ScanRow(area, y, finders);
  std::sort(finders.found.begin(), finders.found.begin() + finders.count,
            [](const RunFinder& p, const RunFinder& q) { return p.rows > q.rows; });
}

}  // namespace reader_engine
