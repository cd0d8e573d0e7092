#pragma once
// `glyph scan --frame`: the image reduced to the reader's 160 x 120 camera frame, either as the
// camera library delivers it (GStreamer's decoding and scaling, the packed 4:2:2 frame, the
// reader's conversion to 24 bits) or by the tool's own subsampling, which the engine's
// benchmarks and older scripts rely on.

#include <optional>
#include <string>
#include <string_view>

#include "tools/glyph/scan_image_file.h"

namespace glyph_cli {

enum class FrameReduction {
  kCamera,     // what the reader's camera library hands the engine
  kSubsample,  // ReduceToCameraFrame: whole-factor subsampling, else area averaging
};

// "camera" or "subsample"; nothing for another name.
std::optional<FrameReduction> ParseFrameReduction(std::string_view name);

// The camera frame of the image file at `path`, already read as `image`. With kCamera, nothing
// when the camera library does not deliver the file (it names the file and the reason on
// standard error), with `error` saying so.
std::optional<ScanFrame> ReduceToFrame(const std::string& path, const ScanFrame& image, FrameReduction reduction,
                                       std::string& error);

}  // namespace glyph_cli
