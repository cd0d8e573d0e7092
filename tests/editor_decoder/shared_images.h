#pragma once
// The images of the test sets (tests/data/images, or the folder GLYPH_TESTDATA_DIR names) with
// the texts their manifests expect, for the decode-rate tests and the decoders' benchmarks.
//
// The sets' BMP files are kept in the checkout as PNG files of the same pixels, beside the
// name the manifest gives; the BMP file comes back byte for byte from them (24-bit, bottom-up,
// 2835 pixels a metre, as every BMP of the sets is written).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace editor_decoder::test {

struct SharedImage {
  std::string set;  // "photos-jpg/qrcode-2", "photos-bmp/…", "photos-frame160/…", "synthetic/editor", …
  std::filesystem::path file;    // as the manifest names it: ….jpg or ….bmp
  std::filesystem::path stored;  // what is on disk: `file` itself, or the PNG a BMP is kept as
  std::string expected;          // UTF-8

  bool IsBmp() const { return file.extension() == ".bmp"; }
};

// Every manifest row whose file is there (as itself or as its PNG), in manifest order.
std::vector<SharedImage> SharedImages(const std::filesystem::path& root);

// The bytes of `image.file`: read from disk, or the BMP file rebuilt from its PNG.
std::optional<std::string> SharedImageBytes(const SharedImage& image);

// The pixels of a PNG file, top row first, blue green red (any colour type, no alpha).
struct BgrPixels {
  std::vector<std::uint8_t> bgr;
  int width = 0;
  int height = 0;
};
std::optional<BgrPixels> ReadPngBgr(const std::filesystem::path& path);

}  // namespace editor_decoder::test
