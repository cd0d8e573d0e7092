#pragma once
// Entry of the earlier engine: one grey frame in, a decoded symbol or "no symbol" out. The
// context keeps the buffers and the values carried from frame to frame.

#include <cstdint>
#include <span>

#include "reader_lite/engine/lite_engine_context.h"

namespace reader_lite {

// Modes 0 ... 3 work on the frame upscaled 2x, modes 4 ... 7 at frame size; the reader passes 1.
inline constexpr int kLiteReaderMode = 1;

// Decodes the width x height grey frame (one byte a pixel, rows top down). Returns 1 when a
// symbol was decoded (context.buffers->result holds it), 0 for missing pixels or a size that is
// not positive, and otherwise the negated mean grey level of the thresholded image (<= 0); any
// mode outside 0 ... 7 returns the last such value without looking at the frame.
std::int32_t LiteDecodeFrame(LiteEngineContext& context, std::span<const std::uint8_t> grey, int width, int height,
                             int mode);

}  // namespace reader_lite
