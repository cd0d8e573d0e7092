#pragma once
// Image files that claim far more than they hold, made by the tests instead of stored: JPEG
// frames with a patched size, progressive files with a scan repeated, PNG files whose header
// promises rows their data cannot inflate to.

#include <cstdint>
#include <span>
#include <string>

namespace test_support {

// A JPEG of grey rows (width x height bytes, top row first), each grey given to every one of the
// 1 (grey), 3 (RGB) or 4 (CMYK) components; baseline or progressive (the library's standard
// scan script).
std::string GreyRowsJpeg(std::span<const std::uint8_t> grey, int width, int height, int components, int quality,
                         bool progressive);

// A uniform grey JPEG, baseline or progressive.
std::string UniformJpeg(int width, int height, bool progressive);

// The file with the size in its start-of-frame marker replaced.
std::string WithJpegSize(std::string jpeg, int width, int height);

// The file with its last scan written `times` times more before the end marker.
std::string WithLastScanRepeated(const std::string& jpeg, int times);

// An 8-bit grey PNG of `width` x `height` whose compressed data holds only `storedRows` white
// rows: storedRows == height makes a whole, valid file.
std::string WhitePng(int width, int height, int storedRows);

// The headers of a 24-bit BMP of the given size followed by `pixelBytes` zero bytes.
std::string Bmp24(int width, int height, std::size_t pixelBytes);

}  // namespace test_support
