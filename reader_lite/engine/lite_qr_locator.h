#pragma once
// The earlier engine's QR Code locator: finder rings found as pairs of compact blobs that share a
// centre, the corner finder by the centroid distances, the dimension from the leg and the ring
// width, the fourth corner from the alignment pattern, and the corner modules of the three finders.

#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

struct LiteQrGeometry {
  int a = 0;  // label of the top-left finder (the corner finder)
  int b = 0;  // bottom-left
  int c = 0;  // top-right
  int dimension = 0;
  reader_engine::ContourPoint fourthCorner{};  // centre of the bottom-right corner module
};

// The outer members of the finder pairs, in label order; false unless there are exactly three.
bool FindFinderPairs(const LiteEngineContext& context, std::array<int, 3>& outer);

// Corner finder A and the two others (B, C) from the three pair labels, and the leg length.
struct CornerChoice {
  int a;
  int b;
  int c;
  int leg;
};
CornerChoice ChooseCornerFinder(const LiteEngineContext& context, const std::array<int, 3>& outer);

// Rounds an estimated dimension to a symbol size: below 18 nothing (0); 18 ... 20 give 21;
// otherwise the nearest 21 + 4k, halves upwards.
int SnapDimension(int estimate);

// Fills the geometry and the far and near corners of the three finders' records; false when
// the symbol cannot be located.
bool LocateLiteQrCode(LiteEngineContext& context, LiteQrGeometry& geometry);

// The dimension checked against the two legs between the near corners; 0 when they disagree.
int CrossCheckDimension(const LiteEngineContext& context, const LiteQrGeometry& geometry);

}  // namespace reader_lite
