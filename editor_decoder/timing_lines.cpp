#include "editor_decoder/timing_lines.h"

#include "editor_decoder/qr_decoder.h"
#include "symbol/module_matrix.h"

namespace editor_decoder {
namespace {

constexpr int kFinderModules = 7;
constexpr int kFirstTimingModule = kFinderModules + 1;  // past the separator
// Tenths of the possible colour changes that must be seen: lenient, for a blurred or noisy
// picture whose corners are a little off, yet well above what chance gives.
constexpr int kChangingTenths = 7;

// One timing line: from the inner corner of the corner finder to the facing inner corner of the
// other finder, half a module inwards from the finders' edges (`inwards` is one module).
struct TimingLine {
  PointF start, end;
  PointF inwardsAtStart, inwardsAtEnd;
};

// Changes of colour from one timing module to the next: all of them where the line alternates,
// whichever colour it starts with (corners a module off shift the phase, not the alternation).
int ColourChanges(const CQrDecoder& decoder, const TimingLine& line, int size) {
  const int span = size - 2 * kFinderModules;
  int changes = 0;
  bool previous = false;
  for (int i = kFirstTimingModule; i < size - kFirstTimingModule; ++i) {
    const float t = (static_cast<float>(i - kFinderModules) + 0.5f) / static_cast<float>(span);
    const PointF inwards = line.inwardsAtStart + (line.inwardsAtEnd - line.inwardsAtStart) * t;
    const PointF p = line.start + (line.end - line.start) * t + inwards * 0.5f;
    const bool dark = decoder.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)) != 0;
    changes += i > kFirstTimingModule && dark != previous ? 1 : 0;
    previous = dark;
  }
  return changes;
}

}  // namespace

bool TimingLinesAlternate(const CQrDecoder& decoder, const SymbolCandidate& candidate, int version) {
  const int size = symbol::SymbolSize(version);
  const int possible = size - 2 * kFirstTimingModule - 1;
  if (possible <= 0) return true;
  const FinderCorners& k0 = candidate.corners[0];
  const FinderCorners& k1 = candidate.corners[1];
  const FinderCorners& k2 = candidate.corners[2];
  const float perModule = 1.0f / static_cast<float>(kFinderModules);
  // Row 6 runs just above the bottom edges of the top finders, column 6 just left of the right
  // edges of the left finders.
  const TimingLine row{k0[kBottomRight], k1[kBottomLeft], (k0[kTopRight] - k0[kBottomRight]) * perModule,
                       (k1[kTopLeft] - k1[kBottomLeft]) * perModule};
  const TimingLine column{k0[kBottomRight], k2[kTopRight], (k0[kBottomLeft] - k0[kBottomRight]) * perModule,
                          (k2[kTopLeft] - k2[kTopRight]) * perModule};
  const int changes = ColourChanges(decoder, row, size) + ColourChanges(decoder, column, size);
  return 10 * changes >= kChangingTenths * 2 * possible;
}

}  // namespace editor_decoder
