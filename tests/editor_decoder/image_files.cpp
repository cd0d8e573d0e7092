/*
 * Turns rendered grey pictures into the bytes of BMP, JPEG and PNG files, and puts such bytes on
 * disk for tests that decode by path. The BMP is laid out by hand, the JPEG comes from a shared
 * test helper and the PNG from libpng's simplified API. The builders share no state: their result
 * goes to a TempFolder, which writes it under a name and returns the path. That path holds only
 * while the TempFolder lives, as its destructor removes the folder.
 */
#include "tests/editor_decoder/image_files.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/hostile_images.h"

namespace editor_decoder::test {
namespace {

// Lowest byte first, as BMP headers need: 62 in 4 bytes becomes 3E 00 00 00. The buffer must
// already reach offset + bytes.
void PutLe(Bytes& out, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Bytes BmpFile1Bit(const RenderedImage& picture) {
  // BMP rows are padded to whole 4-byte units: a width of 33 gives 64 / 32 * 4 = 8 bytes.
  const std::size_t stride = static_cast<std::size_t>((picture.width + 31) / 32 * 4);
  const std::size_t imageBytes = stride * static_cast<std::size_t>(picture.height);
  // 62 is the 14-byte file header, the 40-byte info header and two palette entries of 4 bytes; the
  // pixels start right after.
  Bytes file(62 + imageBytes, 0);
  file[0] = 'B';
  file[1] = 'M';
  PutLe(file, 2, static_cast<std::uint32_t>(file.size()), 4);
  PutLe(file, 10, 62, 4);
  PutLe(file, 14, 40, 4);
  PutLe(file, 18, static_cast<std::uint32_t>(picture.width), 4);
  PutLe(file, 22, static_cast<std::uint32_t>(picture.height), 4);
  PutLe(file, 26, 1, 2);
  PutLe(file, 28, 1, 2);
  PutLe(file, 34, static_cast<std::uint32_t>(imageBytes), 4);
  PutLe(file, 58, 0x00FFFFFF, 4);  // palette: 0 black, 1 white
  for (int y = 0; y < picture.height; ++y) {
    // A positive height means rows run bottom up, so picture row 0 is stored last.
    const std::size_t row = 62 + stride * static_cast<std::size_t>(picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      if (picture.grey[static_cast<std::size_t>(y * picture.width + x)] >= 128) {
        // The leftmost pixel is the highest bit of its byte; bits not set here stay 0, black.
        file[row + static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return file;
}

Bytes JpegFile(const RenderedImage& picture, int components) {
  const std::string file =
      test_support::GreyRowsJpeg(picture.grey, picture.width, picture.height, components, 100, false);
  return Bytes(file.begin(), file.end());
}

Bytes PngFile(const RenderedImage& picture, bool transparentLight) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = transparentLight ? PNG_FORMAT_GA : PNG_FORMAT_GRAY;
  Bytes pixels;
  if (transparentLight) {
    // Light pixels become fully transparent black: only the alpha channel keeps the symbol.
    for (const std::uint8_t g : picture.grey) {
      pixels.push_back(0);
      pixels.push_back(g >= 128 ? 0 : 255);
    }
  } else {
    pixels = picture.grey;
  }
  png_alloc_size_t size = 0;
  // With no buffer, libpng just reports the size needed; the second call writes the file.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  Bytes file(size);
  png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
  file.resize(size);
  return file;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glyph-decoder-XXXXXX").string();
  // mkdtemp replaces the X's in place. The path stays empty on failure, so the destructor then
  // removes nothing.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, const Bytes& bytes) const {
  const std::filesystem::path file = path_ / name;
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before its path is returned.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

}  // namespace editor_decoder::test
