#pragma once
// The camera's own frame, searched where the 160 x 120 frame gave no symbol: a desktop webcam
// sees a symbol held at arm's length at two to four pixels a module, which the small frame
// shrinks below one. The grey frame (one byte a pixel, rows top down) is searched on a pyramid of
// halvings, the coarsest first, each level by the further attempts' cuts and finder runs (not
// the labelled rings, whose limits fit the small frame). A level coarser than the frame itself
// takes only finders of two pixels a module or more, the size below which halving loses
// modules; the frame itself takes every finder. Where no QR Code is found on a level, the card
// code is tried on it, cut and labelled as the design's path does. All in a block of the
// caller's, sized once.

#include <cstddef>
#include <cstdint>
#include <span>

#include "reader_engine/engine.h"

namespace reader_engine {

// Levels are searched while both sides are at least these: twice the small frame's scale, below
// which the design's own frame has already seen as much.
inline constexpr int kMinFullSizeLevelWidth = 320;
inline constexpr int kMinFullSizeLevelHeight = 180;
inline constexpr int kMaxFullSizeLevels = 5;

struct FullSizeLevels {
  int count = 0;
  int width[kMaxFullSizeLevels]{};  // even sides, the frame's own first
  int height[kMaxFullSizeLevels]{};
};

// The levels searched in a frame of width x height; none when it is no larger than the minimum.
FullSizeLevels FullSizeLevelsOf(int width, int height);

// Bytes of the block for frames of width x height; 0 when no level is searched in them or the
// block would not fit in an int32.
std::size_t FullSizeWorkSize(int width, int height);

// 1 when a QR Code symbol or a card code was decoded from `grey` (the classifier has filled the
// record with the hint of its symbology), else 0, also for a frame smaller than its size, a size with no level
// or a block smaller than FullSizeWorkSize. Allocates nothing.
std::int32_t EngineDecodeFullSize(std::span<const std::uint8_t> grey, int width, int height,
                                  std::span<std::uint8_t> block, const ResultClassifier& classifier);

}  // namespace reader_engine
