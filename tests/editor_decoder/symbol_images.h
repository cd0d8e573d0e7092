#pragma once
// Images of encoded symbols for the decoder's tests, and the files they are stored in: 1-bit
// BMP as the editor writes it, JPEG with one, three or four components, PNG with or without
// transparency.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace editor_decoder::test {

using Bytes = std::vector<std::uint8_t>;

// Grey pixels, row 0 at the top, 0 black and 255 white.
struct GreyPicture {
  Bytes pixels;
  int width = 0;
  int height = 0;
};

// Encodes `text` (Shift_JIS) at `level` and at least `version` (0 for the smallest) and draws it with a
// quiet zone of 4 modules, `moduleSize` pixels per module. Empty when the text does not fit.
GreyPicture RenderSymbol(std::string_view text, int level, int version, int moduleSize);

Bytes BmpFile1Bit(const GreyPicture& picture);             // dark where grey < 128
Bytes JpegFile(const GreyPicture& picture, int components);  // 1 grey, 3 RGB, 4 CMYK; quality 100
Bytes PngFile(const GreyPicture& picture, bool transparentLight);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes `bytes` to `name` in the folder and returns its path.
  std::string Write(std::string_view name, const Bytes& bytes) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace editor_decoder::test
