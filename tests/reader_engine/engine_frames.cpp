/*
 * Builds frames from two sources, image files on disk and symbols rendered on the spot. Both end
 * in MakeFrame, which derives the grey plane from the colour bytes, so the two planes of a frame
 * always show the same picture. A file that cannot be read or a symbol that cannot be encoded
 * yields no frame instead of an error.
 */
#include "engine_frames.h"

#include <optional>
#include <utility>

#include "tests/editor_decoder/shared_images.h"
#include "tests/reader_engine/frame_generator.h"
#include "tools/glyph/scan_image_file.h"

namespace engine_frames {
namespace {

namespace fs = std::filesystem;

// The frame with the engine's own grey of it, which the peers read.
Frame MakeFrame(std::string set, std::string name, std::string expected, std::vector<std::uint8_t> bgr) {
  Frame f{std::move(set), std::move(name), std::move(expected), std::move(bgr), {}};
  f.grey.reserve(f.bgr.size() / 3);
  for (std::size_t i = 0; i + 2 < f.bgr.size(); i += 3) {
    // Green counts twice: 10, 20, 30 gives (10 + 40 + 30) >> 2 = 20. The largest sum, 4 x 255,
    // shifts back to 255, so the cast loses nothing.
    f.grey.push_back(static_cast<std::uint8_t>((f.bgr[i] + 2 * f.bgr[i + 1] + f.bgr[i + 2]) >> 2));
  }
  return f;
}

void AddFrame(std::vector<Frame>& frames, std::string set, const fs::path& file, std::string expected) {
  std::string error;
  std::optional<glyph_cli::ScanFrame> image = glyph_cli::ReadScanFrame(file.string(), error);
  // The error text is dropped, so callers may get fewer frames than there are images listed.
  if (!image) return;
  // An image already of camera size keeps its pixels unchanged; only other sizes are reduced.
  glyph_cli::ScanFrame frame =
      image->width == glyph_cli::kCameraFrameWidth && image->height == glyph_cli::kCameraFrameHeight
          ? std::move(*image)
          : glyph_cli::ReduceToCameraFrame(*image);
  frames.push_back(MakeFrame(std::move(set), file.filename().string(), std::move(expected), std::move(frame.bgr)));
}

}  // namespace

std::vector<Frame> LoadSharedFrames(const fs::path& root) {
  std::vector<Frame> frames;
  for (auto& image : editor_decoder::test::SharedImages(root)) {
    if (image.set == "synthetic/reader" || image.set.starts_with("photos-frame160/")) {
      AddFrame(frames, image.set, image.file, std::move(image.expected));
    }
  }
  return frames;
}

std::vector<Frame> GeneratedFrames(int version) {
  std::vector<Frame> frames;
  const std::string text = test_frames::VersionFrameText(version);
  const auto symbol = test_frames::EncodeSymbol(text, version, symbol::kLevelM);
  if (!symbol) return frames;
  for (int angle = 0; angle < 360; angle += 15) {
    for (double scaleShare : {1.0, 0.85}) {
      const test_frames::FrameParams params = test_frames::FittedFrameParams(*symbol, angle, scaleShare, 0.5, 3.0);
      // Angle and scale make each name unique within a version: 15 degrees at 0.85 becomes
      // "15deg-85".
      frames.push_back(MakeFrame("generated/v" + std::to_string(version),
                                 std::to_string(angle) + "deg-" + std::to_string(static_cast<int>(scaleShare * 100)),
                                 text, test_frames::RenderFrame(*symbol, params)));
    }
  }
  return frames;
}

}  // namespace engine_frames
