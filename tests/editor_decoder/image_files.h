#pragma once
// Image files of rendered pictures for the decoder's tests: 1-bit BMP as the editor writes it,
// JPEG with one, three or four components, PNG with or without transparency.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/editor_decoder/symbol_renderer.h"

namespace editor_decoder::test {

using Bytes = std::vector<std::uint8_t>;

Bytes BmpFile1Bit(const RenderedImage& picture);               // dark where grey < 128
Bytes JpegFile(const RenderedImage& picture, int components);  // 1 grey, 3 RGB, 4 CMYK; quality 100
Bytes PngFile(const RenderedImage& picture, bool transparentLight);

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
