#pragma once
// From the camera frame to the 2x working image: grey conversion, tone curve, contrast stretch,
// the in-place sharpening, the in-place upscaling and the threshold choice, all inside the work
// area's image plane.

#include <cstdint>
#include <span>

#include "reader_engine/engine_work_area.h"

namespace reader_engine {

// Writes one grey byte per frame pixel into the first width x height bytes of the image plane.
// False for a pixel format other than 8, 16, 24 or 32 bits, or a frame shorter than its size.
bool ConvertFrameToGrey(std::span<const std::uint8_t> frame, int width, int height, int bitsPerPixel,
                        std::span<std::uint8_t> grey);

// Applies the tone curve of header.gamma (nothing when neutral) and resets an out-of-range gamma.
// `table` is 256 bytes of scratch.
void ApplyToneCurve(EngineHeader& header, std::span<std::uint8_t> grey, std::span<std::uint8_t, 256> table);

// Darkens below 128 and brightens above by a quarter of the distance from 128.
void StretchContrast(std::span<std::uint8_t> grey, std::span<std::uint8_t, 256> table);

// Unsharp filter over pixels three apart; the result lands three pixels up and left of its source,
// which is what lets it run in place.
void SharpenInPlace(std::span<std::uint8_t> grey, int width, int height);

// The grey frame at the start of the image plane to the working image and its threshold: tone
// curve, contrast stretch, sharpening, upscaling and the threshold choice, with the preprocessing
// scratch over the texts. The engine always sharpens; leaving it out is an experiment of the
// diagnosis program. Binarisation follows.
void PrepareWorkingImage(const EngineWorkArea& area, int width, int height, bool sharpen = true);

// Doubles the width x height grey image at the start of `plane` to 2 width x 2 height in place.
void UpscaleInPlace(std::span<std::uint8_t> plane, int width, int height);

}  // namespace reader_engine
