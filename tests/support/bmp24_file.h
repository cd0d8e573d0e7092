#pragma once
// Writes 24-bit BMP files (blue, green, red pixels, rows top down in memory) for tests that feed
// pictures to the camera libraries.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

inline void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The file of a 24-bit bottom-up BMP; `bgr` holds width x height pixels, top row first. The
// resolution is written as given (the shared sets' files say 2835 pixels a metre, 72 dpi).
inline std::vector<std::uint8_t> Bmp24FileBytes(const std::vector<std::uint8_t>& bgr, int width, int height,
                                                std::uint32_t pixelsPerMetre = 0) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> file{'B', 'M'};
  PutLittleEndian(file, 54 + pixelBytes, 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, 54, 4);
  PutLittleEndian(file, 40, 4);
  PutLittleEndian(file, static_cast<std::uint32_t>(width), 4);
  PutLittleEndian(file, static_cast<std::uint32_t>(height), 4);  // bottom-up rows
  PutLittleEndian(file, 1, 2);
  PutLittleEndian(file, 24, 2);
  PutLittleEndian(file, 0, 4);  // BI_RGB
  PutLittleEndian(file, pixelBytes, 4);
  PutLittleEndian(file, pixelsPerMetre, 4);
  PutLittleEndian(file, pixelsPerMetre, 4);
  for (int i = 0; i < 2; ++i) PutLittleEndian(file, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    const auto row = bgr.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
    file.insert(file.end(), row, row + width * 3);
    file.resize(file.size() + (rowBytes - static_cast<std::uint32_t>(width) * 3), 0);
  }
  return file;
}

inline bool WriteBmp24(const std::string& path, const std::vector<std::uint8_t>& bgr, int width, int height) {
  const std::vector<std::uint8_t> file = Bmp24FileBytes(bgr, width, height);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

// A picture of one colour.
inline std::vector<std::uint8_t> SolidBgr(int width, int height, std::uint8_t blue, std::uint8_t green,
                                          std::uint8_t red) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {blue, green, red});
  return pixels;
}

}  // namespace test_support
