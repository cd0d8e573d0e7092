/*
 * Sorts blobs into bars and spots by label, then groups the bars into four-bar candidates for a
 * card symbol's frame. ListBarsAndSpots has to run first, because FindBarQuads takes its bar count
 * and reads the list it left in the contour buffer. FindBarQuads matches twice on the same
 * principle, first bars by centroid distance and then the resulting pairs by end-point gaps, and
 * keeps a match where both sides chose each other. The quads go into the card-locator records.
 */
#include "reader_engine/card_bar_quads.h"

#include <algorithm>
#include <cstdint>

#include "reader_engine/card_candidate.h"
#include "reader_engine/card_geometry.h"

namespace reader_engine {
namespace {

using card_geometry::Distance;

constexpr int kNoPartner = -1;

bool IsBar(const BlobRecord& blob) {
  const std::int32_t c = blob.shapeClass;
  return c != kShapeUnclassified && c != kShapeCompact && c != 2 && c != kShapeCompactWrongHole &&
         c != kShapeCompactRound && blob.pointCount > 3;
}

// The partner slots live in the y halves of the bar list's entries.
void SetPartner(const EngineWorkArea& area, int i, int partner) {
  area.contourBuffer[static_cast<std::size_t>(i)].y = partner;
}
int Partner(const EngineWorkArea& area, int i) { return area.contourBuffer[static_cast<std::size_t>(i)].y; }

// Each bar's nearest other bar closer than both their diagonals.
void ChooseNearestBars(const EngineWorkArea& area, int barCount) {
  for (int i = 0; i < barCount; ++i) {
    const BlobRecord& bar = area.blob(BarAt(area, i));
    int nearest = kNoPartner;
    std::int32_t nearestDistance = INT32_MAX;
    for (int j = 0; j < barCount; ++j) {
      if (j == i) continue;
      const BlobRecord& other = area.blob(BarAt(area, j));
      const std::int32_t distance = Distance(bar.centroid(), other.centroid());
      // The distance has to be below both diagonals: with diagonals 40 and 30 a distance of 35 is
      // refused. The strict comparison keeps the earlier list entry on a tie.
      if (distance < bar.diagonal && distance < other.diagonal && distance < nearestDistance) {
        nearestDistance = distance;
        nearest = j;
      }
    }
    SetPartner(area, i, nearest);
  }
}

// The smallest distance between an end point of one bar and an end point of the other.
std::int32_t EndGap(const BlobRecord& a, const BlobRecord& b) {
  std::int32_t gap = INT32_MAX;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) gap = std::min(gap, Distance(a.corners[i], b.corners[j]));
  return gap;
}

struct BarPair {
  int first;  // bar list indices, first < second
  int second;
};

// Adds the four bar-to-bar end gaps in 64 bits, since each may come near INT32_MAX.
std::int64_t PairGap(const EngineWorkArea& area, const BarPair& p, const BarPair& q) {
  std::int64_t sum = 0;
  for (int a : {p.first, p.second})
    for (int b : {q.first, q.second}) sum += EndGap(area.blob(BarAt(area, a)), area.blob(BarAt(area, b)));
  return sum;
}

}  // namespace

int BarAt(const EngineWorkArea& area, int i) { return area.contourBuffer[static_cast<std::size_t>(i)].x; }

// The two lists grow towards each other in one buffer, bars upwards from index 0 and spots
// downwards from the last entry. With three spots or fewer the count returned is 0, though their
// entries stay in the buffer.
BarAndSpotCounts ListBarsAndSpots(const EngineWorkArea& area) {
  int bars = 0;
  int spots = 0;
  for (int label = 1; label < area.header->blobCount && label < kBlobTableSize; ++label) {
    const BlobRecord& blob = area.blob(label);
    if (IsBar(blob)) {
      area.contourBuffer[static_cast<std::size_t>(bars++)] = {label, kNoPartner};
    } else if (blob.shapeClass == kShapeCompactRound) {
      area.contourBuffer[static_cast<std::size_t>(kMaxContourPoints - 1 - spots++)] = {label, 0};
    }
  }
  return {bars, spots > 3 ? spots : 0};
}

int FindBarQuads(const EngineWorkArea& area, int barCount) {
  ChooseNearestBars(area, barCount);
  // The mutual pairs: 252 labels make at most 126.
  BarPair pairs[kBlobTableSize / 4];
  int pairCount = 0;
  for (int i = 0; i < barCount; ++i) {
    const int j = Partner(area, i);
    // Testing j > i first rejects kNoPartner before it can index the buffer, and records a mutual
    // pair once, from its lower index.
    if (j > i && Partner(area, j) == i && pairCount < static_cast<int>(std::size(pairs))) pairs[pairCount++] = {i, j};
  }
  int choice[kBlobTableSize / 4];
  for (int p = 0; p < pairCount; ++p) {
    choice[p] = kNoPartner;
    std::int64_t best = INT64_MAX;
    for (int q = 0; q < pairCount; ++q) {
      if (q == p) continue;
      const std::int64_t gap = PairGap(area, pairs[p], pairs[q]);
      if (gap < best) {
        best = gap;
        choice[p] = q;
      }
    }
  }
  CardLocatorRecords& records = CardLocator(area);
  records.quadCount = 0;
  for (int p = 0; p < pairCount; ++p) {
    const int q = choice[p];
    // As above, q <= p drops both a missing choice and the mirrored half. If pairs 0, 1 and 2
    // choose 2, 0 and 0, pairs 0 and 2 form a quad and pair 1 is left out.
    if (q <= p || choice[q] != p || records.quadCount >= kMaxBarQuads) continue;
    auto label = [&area](int i) { return static_cast<std::uint8_t>(BarAt(area, i)); };
    records.quads[records.quadCount++] = {label(pairs[p].first), label(pairs[p].second), label(pairs[q].first),
                                          label(pairs[q].second)};
  }
  return records.quadCount;
}

}  // namespace reader_engine
