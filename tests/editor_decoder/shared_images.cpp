/*
 * Turns tab-separated manifests into one flat list of image paths with their expected texts. Each
 * data row is split into fields, its third field is decoded from hex into the expected bytes, and
 * the path is put together from the other fields. Files that do not exist are dropped only at the
 * end, so missing test data gives a shorter list and no error.
 */
#include "tests/editor_decoder/shared_images.h"

#include <fstream>
#include <sstream>

namespace editor_decoder::test {
namespace {

namespace fs = std::filesystem;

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

}  // namespace

std::vector<SharedImage> SharedImages(const fs::path& root) {
  std::vector<SharedImage> images;
  // Manifest: set, base, text_hex, ...; the same rows exist as JPEG, BMP and 160 x 120 frames.
  const fs::path photos = root / "qr-photos";
  for (const char* kind : {"jpg", "bmp", "frame160"}) {
    const std::string extension = std::string(kind) == "jpg" ? ".jpg" : ".bmp";
    for (const auto& row : ManifestRows(photos / "manifest.tsv")) {
      if (row.size() < 3) continue;
      images.push_back({std::string("photos-") + kind + "/" + row[0], photos / kind / row[0] / (row[1] + extension),
                        FromHex(row[2])});
    }
  }
  // Manifest: set, base, text_hex, width, height, file, ...
  const fs::path synthetic = root / "synthetic";
  for (const auto& row : ManifestRows(synthetic / "manifest.tsv")) {
    if (row.size() >= 6) images.push_back({"synthetic/" + row[0], synthetic / row[5], FromHex(row[2])});
  }
  std::erase_if(images, [](const SharedImage& image) { return !fs::exists(image.file); });
  return images;
}

}  // namespace editor_decoder::test
