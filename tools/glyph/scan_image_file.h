#pragma once
// Images for `glyph scan` and the engine benchmark: BMP, PNG and JPEG files as 24-bit top-down
// frames (blue, green, red), and their reduction to the reader's 160 x 120 camera frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyph_cli {

inline constexpr int kCameraFrameWidth = 160;
inline constexpr int kCameraFrameHeight = 120;

struct ScanFrame {
  std::vector<std::uint8_t> bgr;  // width x height x 3, rows top down, no padding
  int width = 0;
  int height = 0;
  double reduction = 1;  // the file's pixels one frame pixel spans along each side: 1 unless reduced
};

// The file's image by its signature (BMP "BM", PNG, JPEG); nothing otherwise, with `error` set
// to "cannot read 'PATH': REASON" for a file that is not a readable regular file and to
// "PATH: REASON" for one that is not a readable image; a JPEG or PNG picture of more than
// image_files::kMaxDecodedPixels pixels comes back reduced, a BMP one is refused.
std::optional<ScanFrame> ReadScanFrame(const std::string& path, std::string& error);

// The image as the reader's camera would hand it over: 160 x 120, by integer subsampling when the
// image is an integer multiple of that size, else by area averaging with the aspect ratio kept,
// centred, the rest light.
ScanFrame ReduceToCameraFrame(const ScanFrame& image);

}  // namespace glyph_cli
