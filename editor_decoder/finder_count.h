#pragma once
// How many finder candidates a grey picture shows at one binarisation: the cheap look that
// decides whether a further attempt on the picture (or on a picture made from it) is worth its
// cost.

#include <array>
#include <cstdint>
#include <span>

namespace editor_decoder {

// The finder candidates of the picture at the global `threshold`, at full scale.
int CountFindersAtThreshold(std::span<const std::uint8_t> grey, int width, int height, int threshold);

// The finder candidates of the picture at each of the three cuts of `tile` x `tile` tiles that
// ThresholdTiles makes (middle, dark, light; the pixels of the partial strips at the right and
// bottom edges count as light), at full scale.
std::array<int, 3> CountFindersInTiles(std::span<const std::uint8_t> grey, int width, int height, int tile);

}  // namespace editor_decoder
