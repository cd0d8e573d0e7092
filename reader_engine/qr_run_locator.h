#pragma once
// Locating and decoding a QR Code symbol from three finders found by their runs
// (qr_run_finders.h): the size from the finders' spacing and module width (or the version
// information), the fourth corner from the alignment pattern, and sampling through the mapping
// of the finder centres.

#include <array>
#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"
#include "reader_engine/qr_run_finders.h"

namespace reader_engine {

// Only the finders met on the most rows form triples, and only the best few triples are sampled.
inline constexpr int kFindersInTriples = 10;
inline constexpr int kTriplesTried = 4;
inline constexpr int kMaxTripleMasks = kFindersInTriples * (kFindersInTriples - 1) * (kFindersInTriples - 2) / 6;

// Finders A (top-left), B (top-right) and C (bottom-left) and their mean module width.
struct Triple {
  FixedPoint a, b, c;
  std::int64_t moduleA, moduleB, moduleC;  // each finder's own module width
  std::int64_t module;
  std::int32_t rows;  // rows that confirmed the three, the ranking of triples
};

// A is the corner at the right angle; B and C are ordered so that the symbol is not mirrored
// (B lies clockwise of C seen from A in the image's y-down frame). False when the three are too
// unlike in size, too close, or far from a right angle with two equal sides.
bool FormTriple(const RunFinder& p, const RunFinder& q, const RunFinder& r, Triple& triple);

// The best few triples, and whether two of all the valid ones share no finder: two symbols in
// view, of which the reader reads neither, as its design's path does.
struct Triples {
  std::array<Triple, kTriplesTried> best;  // most rows first
  int count = 0;
  std::array<std::uint16_t, kMaxTripleMasks> masks{};  // the finders of each valid triple, as bits
  int maskCount = 0;

  bool TwoApart() const;
  void Offer(const Triple& t);
};

// Every triple of the first kFindersInTriples finders that FormTriple accepts, offered in turn.
Triples RankTriples(const RunFinders& finders);

// True when a symbol was decoded into the EngineResult from three of `finders`, which
// FindRunFinders found in the cut image plane. The modules are sampled from `grey`, the working
// image before the cut (width x height of the plane), or from the plane itself when `grey` is
// empty. Uses the module matrix,
// the QR geometry record and the preprocessing scratch as the design's locator does; allocates
// nothing.
bool DecodeQrByFinderRuns(const EngineWorkArea& area, const RunFinders& finders, std::span<const std::uint8_t> grey);

}  // namespace reader_engine
