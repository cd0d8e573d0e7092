#pragma once
// The camera's packed 4:2:2 frame turned into the 24-bit preview, with the integer formulas the
// reader has always used, and the scaled copy into the preview bitmap.

#include <cstdint>
#include <span>

namespace reader {

// Unpacks `frame` (pairs of pixels as V, Y2, U, Y1) into three bytes a pixel (V, U, Y) and then
// converts every pixel of `buffer` in place to blue, green, red. Returns 1, or 0 when a buffer is
// missing, a side is 0, the frame holds fewer than 2 w h bytes or the buffer fewer than 3 w h.
int ConvertFrame(const std::uint8_t* frame, std::size_t length, int width, int height, std::uint8_t* buffer,
                 std::size_t size);

// Copies every f-th pixel of every f-th row of the source into the destination (three bytes a
// pixel), f being the common integer factor of both sides. Returns 1, or 0 when the destination
// is larger than the source or the two sides shrink by different factors.
int CopyScaled(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* destination,
               int destinationWidth, int destinationHeight);

}  // namespace reader
