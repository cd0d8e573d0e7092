#include "tests/editor_decoder/shared_images.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/bmp24_file.h"

namespace editor_decoder::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSetPixelsPerMetre = 2835;

// A manifest that cannot be opened gives no rows. An empty field after a last tab is not stored,
// so a row ending in an empty third field has two fields.
std::vector<std::vector<std::string>> ManifestRows(const fs::path& manifest) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(manifest);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    rows.push_back(std::move(fields));
  }
  return rows;
}

std::string FromHex(const std::string& hex) {
  std::string bytes;
  // Bytes are read two digits at a time; a single digit left over is ignored, so "414" gives only
  // 0x41.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// The file itself where it is there, else the PNG a BMP is kept as; empty when neither is.
fs::path StoredFile(const fs::path& file) {
  if (fs::exists(file)) return file;
  if (file.extension() != ".bmp") return {};
  fs::path png = file;
  png.replace_extension(".png");
  return fs::exists(png) ? png : fs::path{};
}

void Add(std::vector<SharedImage>& images, std::string set, const fs::path& file, const std::string& hex) {
  fs::path stored = StoredFile(file);
  if (!stored.empty()) images.push_back({std::move(set), file, std::move(stored), FromHex(hex)});
}

}  // namespace

std::vector<SharedImage> SharedImages(const fs::path& root) {
  std::vector<SharedImage> images;
  // Manifest: set, base, text_hex, ...; the same rows exist as JPEG, BMP and 160 x 120 frames.
  const fs::path photos = root / "qr-photos";
  for (const char* kind : {"jpg", "bmp", "frame160"}) {
    const std::string extension = std::string(kind) == "jpg" ? ".jpg" : ".bmp";
    for (const auto& row : ManifestRows(photos / "manifest.tsv")) {
      if (row.size() < 3) continue;
      Add(images, std::string("photos-") + kind + "/" + row[0], photos / kind / row[0] / (row[1] + extension), row[2]);
    }
  }
  // Manifest: set, base, text_hex, width, height, file, ...
  const fs::path synthetic = root / "synthetic";
  for (const auto& row : ManifestRows(synthetic / "manifest.tsv")) {
    if (row.size() >= 6) Add(images, "synthetic/" + row[0], synthetic / row[5], row[2]);
  }
  return images;
}

std::optional<std::string> SharedImageBytes(const SharedImage& image) {
  if (image.stored == image.file) {
    std::ifstream in(image.stored, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::optional<BgrPixels> pixels = ReadPngBgr(image.stored);
  if (!pixels) return std::nullopt;
  const std::vector<std::uint8_t> bmp =
      test_support::Bmp24FileBytes(pixels->bgr, pixels->width, pixels->height, kSetPixelsPerMetre);
  return std::string(bmp.begin(), bmp.end());
}

std::optional<BgrPixels> ReadPngBgr(const fs::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_BGR;
  BgrPixels pixels{std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image)), static_cast<int>(image.width),
                   static_cast<int>(image.height)};
  if (!png_image_finish_read(&image, nullptr, pixels.bgr.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}

}  // namespace editor_decoder::test
