#pragma once
// The picture at twice its size, each new pixel interpolated bilinearly from its neighbours: a
// small picture (a camera frame of 160 x 120, modules of 1.5 to 3 pixels) then has modules of 3
// to 6 pixels, enough for the run-length finder search and for sampling between the edges.

#include <cstdint>
#include <span>
#include <vector>

namespace editor_decoder {

// The (2 width) x (2 height) picture: the pixel centre (x + 0.5) / 2 - 0.5 of the result at
// `grey`, edges clamped. Throws std::bad_alloc when the memory is not there.
std::vector<std::uint8_t> UpscaledTwice(std::span<const std::uint8_t> grey, int width, int height);

}  // namespace editor_decoder
