#pragma once
// The 160 x 120 camera frames the engine's benchmark and its results printer read: the test sets'
// synthetic reader frames, the photos as a 160 x 120 camera would show them, and our own symbols
// of each version rendered as the engine's decode-rate test renders them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/editor_decoder/shared_images.h"
#include "tools/glyph/scan_image_file.h"

namespace engine_frames {

struct Frame {
  std::string set;
  std::string name;                // file name, or the generated case
  std::string expected;            // UTF-8
  std::vector<std::uint8_t> bgr;   // 160 x 120 x 3
  std::vector<std::uint8_t> grey;  // the engine's grey, for the peers
};

// The image as `glyph scan` reads its file: a BMP kept as its PNG gives the BMP's pixels.
std::optional<glyph_cli::ScanFrame> SharedImageFrame(const editor_decoder::test::SharedImage& image);

// The synthetic reader frames and the photos as 160 x 120 frames, in manifest order.
std::vector<Frame> LoadSharedFrames(const std::filesystem::path& root);

// Our own symbols of `version`: 24 angles x 2 scales, blur 0.5, noise 3.
std::vector<Frame> GeneratedFrames(int version);

}  // namespace engine_frames
