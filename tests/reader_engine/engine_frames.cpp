/*
 * Collects named BGR frames with their expected text from two sources: stored shared images, and
 * symbols rendered over a sweep of angles and scales. Both end in the same step, which adds the
 * grey version. Images that cannot be read and symbols that cannot be encoded are left out without
 * an error, so a list can be shorter than its source or empty.
 */
#include "engine_frames.h"

#include <optional>
#include <utility>

#include "tests/reader_engine/frame_generator.h"

namespace engine_frames {
namespace {

namespace fs = std::filesystem;

// The frame with the engine's own grey of it, which the peers read.
Frame MakeFrame(std::string set, std::string name, std::string expected, std::vector<std::uint8_t> bgr) {
  Frame f{std::move(set), std::move(name), std::move(expected), std::move(bgr), {}};
  f.grey.reserve(f.bgr.size() / 3);
  for (std::size_t i = 0; i + 2 < f.bgr.size(); i += 3) {
    // Green counts twice and the weights add up to 4, so the shift keeps the result within 0 to
    // 255: 10, 20, 31 gives 81 >> 2 = 20.
    f.grey.push_back(static_cast<std::uint8_t>((f.bgr[i] + 2 * f.bgr[i + 1] + f.bgr[i + 2]) >> 2));
  }
  return f;
}

void AddFrame(std::vector<Frame>& frames, const editor_decoder::test::SharedImage& shared) {
  std::optional<glyph_cli::ScanFrame> image = SharedImageFrame(shared);
  if (!image) return;
  // An image already at camera size keeps its pixels unchanged; only other sizes are reduced.
  glyph_cli::ScanFrame frame =
      image->width == glyph_cli::kCameraFrameWidth && image->height == glyph_cli::kCameraFrameHeight
          ? std::move(*image)
          : glyph_cli::ReduceToCameraFrame(*image);
  frames.push_back(MakeFrame(shared.set, shared.file.filename().string(), shared.expected, std::move(frame.bgr)));
}

}  // namespace

std::optional<glyph_cli::ScanFrame> SharedImageFrame(const editor_decoder::test::SharedImage& image) {
  if (image.stored == image.file) {
    std::string error;
    return glyph_cli::ReadScanFrame(image.file.string(), error);
  }
  // A 24-bit BMP reads as its pixels, which its PNG holds.
  std::optional<editor_decoder::test::BgrPixels> pixels = editor_decoder::test::ReadPngBgr(image.stored);
  if (!pixels) return std::nullopt;
  return glyph_cli::ScanFrame{std::move(pixels->bgr), pixels->width, pixels->height};
}

std::vector<Frame> LoadSharedFrames(const fs::path& root) {
  std::vector<Frame> frames;
  for (const auto& image : editor_decoder::test::SharedImages(root)) {
    // The first set must match exactly, while the second test accepts every set below that prefix.
    if (image.set == "synthetic/reader" || image.set.starts_with("photos-frame160/")) AddFrame(frames, image);
  }
  return frames;
}

std::vector<Frame> GeneratedFrames(int version) {
  std::vector<Frame> frames;
  const std::string text = test_frames::VersionFrameText(version);
  const auto symbol = test_frames::EncodeSymbol(text, version, symbol::kLevelM);
  if (!symbol) return frames;
  // 24 angles at two scales make 48 frames, with the same angles, scales, blur and noise as the
  // DecodeRatePerVersion test; changing one side alone makes their counts incomparable. A name
  // reads like "15deg-85".
  for (int angle = 0; angle < 360; angle += 15) {
    for (double scaleShare : {1.0, 0.85}) {
      const test_frames::FrameParams params = test_frames::FittedFrameParams(*symbol, angle, scaleShare, 0.5, 3.0);
      frames.push_back(MakeFrame("generated/v" + std::to_string(version),
                                 std::to_string(angle) + "deg-" + std::to_string(static_cast<int>(scaleShare * 100)),
                                 text, test_frames::RenderFrame(*symbol, params)));
    }
  }
  return frames;
}

}  // namespace engine_frames
