#pragma once
// Threshold passes that turn a grey image (0 black, 255 white) into bilevel images (1 dark),
// and the 2 x 2 reduction that gives the half- and quarter-scale images.

#include <cstdint>
#include <span>

namespace editor_decoder {

// out[p] = 1 where grey[p] <= threshold.
void ThresholdGlobal(std::span<const std::uint8_t> grey, int threshold, std::span<std::uint8_t> out);

// The three local passes over whole tiles of `tile` x `tile` pixels from the top-left corner,
// with mn and mx the darkest and lightest grey of a tile: mid gets g < (mn + mx) / 2, dark gets
// g < (mx + 2 mn) / 3, light gets g < (mn + 2 mx) / 3. Pixels in the partial strips at the right
// and bottom edges are left as they are.
void ThresholdTiles(std::span<const std::uint8_t> grey, int width, int height, int tile, std::span<std::uint8_t> mid,
                    std::span<std::uint8_t> dark, std::span<std::uint8_t> light);

// Halves a bilevel image: a pixel of the (width / 2) x (height / 2) result is dark when at
// least 2 of the 4 pixels of its block are dark.
void HalveBilevel(std::span<const std::uint8_t> image, int width, int height, std::span<std::uint8_t> out);

}  // namespace editor_decoder
