#pragma once
// The card-code locator's records in the work area's 512-byte card-locator region: the candidate
// being tried and the list of four-bar candidates that FindBarQuads found.

#include <cstdint>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

struct CardCandidate {
  std::int32_t bar1;  // the pair away from the spot, in symbol order
  std::int32_t bar2;  // (bar 2 beside marker A)
  std::int32_t bar3;  // the pair beside the spot, in symbol order
  std::int32_t bar4;  // (bar 4 on marker B's side)
  std::int32_t spot;
  std::int32_t markerA;  // grid corner (0, 0)
  std::int32_t markerB;  // grid corner (0, n)
  std::int32_t markerC;  // grid corner (n, 0)
  std::int32_t markerD;  // grid corner (n, n)
  std::int32_t markerE;  // the marker that leads from D to C
  std::int32_t dimension;
  std::int32_t contentType;
};

// Two bar pairs that chose each other, labels in the order FindBarQuads wrote them.
struct BarQuad {
  std::uint8_t p1;
  std::uint8_t p2;
  std::uint8_t q1;
  std::uint8_t q2;
};

// At most 252 bars make 126 pairs and 63 quads.
inline constexpr int kMaxBarQuads = 64;

struct CardLocatorRecords {
  CardCandidate candidate;
  std::int32_t quadCount;
  BarQuad quads[kMaxBarQuads];
};
static_assert(sizeof(CardLocatorRecords) <= kCardLocatorBytes);
static_assert(alignof(CardLocatorRecords) <= 8);

inline CardLocatorRecords& CardLocator(const EngineWorkArea& area) {
  return *reinterpret_cast<CardLocatorRecords*>(area.cardLocator.data());
}

}  // namespace reader_engine
