#pragma once
// `glyph scan --frame`: the image reduced to the reader's 160 x 120 camera frame, either as the
// camera library delivers it (GStreamer's decoding and scaling, the packed 4:2:2 frame, the
// reader's conversion to 24 bits) or by the tool's own subsampling, which the engine's
// benchmarks and older scripts rely on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/glyph/scan_image_file.h"

namespace glyph_cli {

enum class FrameReduction {
  kCamera,     // what the reader's camera library hands the engine
  kSubsample,  // ReduceToCameraFrame: whole-factor subsampling, else area averaging
};

// "camera" or "subsample"; nothing for another name.
std::optional<FrameReduction> ParseFrameReduction(std::string_view name);

// The picture at the camera's own size as grey, which the camera library hands the reader beside
// the 160 x 120 frame and the reader searches where that frame shows no symbol.
struct FullSizeGrey {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
};

// The camera frame of the image file at `path`, already read as `image`. With kCamera, nothing
// when the camera library does not deliver the file (it names the file and the reason on
// standard error), with `error` saying so; `full`, when given, receives the full-size grey the
// library delivers with it (nothing with kSubsample).
std::optional<ScanFrame> ReduceToFrame(const std::string& path, const ScanFrame& image, FrameReduction reduction,
                                       std::string& error, FullSizeGrey* full = nullptr);

}  // namespace glyph_cli
