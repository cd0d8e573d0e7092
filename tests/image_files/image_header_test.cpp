// The headers of every format the camera hands to GStreamer, read for what they claim before
// anything decodes them: within the limits, past the pixel cap, past the scan limit, cut short.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "image_files/image_header.h"
#include "support/hostile_images.h"

namespace image_files {
namespace {

// The value must fit 16 bits, as higher bits are lost: 0x1234 becomes 34 12. The braces build the
// string from two characters, so a zero byte is kept.
std::string Le16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
// Low half first, each half low byte first: 0x12345678 becomes 78 56 34 12.
std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }
std::string Be16(unsigned value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
std::string Be32(std::uint32_t value) { return Be16(value >> 16) + Be16(value & 0xFFFF); }

// A GIF of a logical screen and one image in it, its pixel data left out.
std::string Gif(unsigned screenWidth, unsigned screenHeight, unsigned imageWidth, unsigned imageHeight) {
  // Runs of zero bytes need the explicit length, as a bare "\0\0\0" would append nothing and shift
  // every later field. The zero flags after each size declare no colour table, so the image
  // descriptor directly follows the screen's fields. The two sizes are independent, which lets a
  // small screen hold a huge image.
  return "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + std::string("\0\0\0", 3) + "\x2C" + Le32(0) +
         Le16(imageWidth) + Le16(imageHeight) + std::string("\0\x02\0", 3) + "\x3B";
}

// A TIFF whose first directory holds only the width and length, as LONGs.
std::string BigEndianTiff(std::uint32_t width, std::uint32_t length) {
  // The directory starts at offset 8, right behind the header, and has two entries of tag, type,
  // count and value. The closing zero says that no directory follows.
  return std::string("MM\0*", 4) + Be32(8) + Be16(2) + Be16(256) + Be16(4) + Be32(1) + Be32(width) + Be16(257) +
         Be16(4) + Be32(1) + Be32(length) + Be32(0);
}

std::string LittleEndianTiff(unsigned width, unsigned length) {
  // Here the sizes are SHORTs (type 3) instead of LONGs. A value field is four bytes wide whatever
  // the type, so each 16-bit value is padded with Le16(0); without it the next entry would start
  // two bytes early.
  return std::string("II*\0", 4) + Le32(8) + Le16(2) + Le16(256) + Le16(3) + Le32(1) + Le16(width) + Le16(0) +
         Le16(257) + Le16(3) + Le32(1) + Le16(length) + Le16(0) + Le32(0);
}

std::string WebpCanvas(std::uint32_t width, std::uint32_t height) {
  // The canvas stores each side less one in three bytes, low byte first: 16384 becomes 16383,
  // written FF 3F 00. A side of 0 would wrap round. The RIFF size of 22 counts the form name, the
  // chunk's name and size, and its 10 bytes.
  const std::string canvas = Le32(width - 1).substr(0, 3) + Le32(height - 1).substr(0, 3);
  return "RIFF" + Le32(22) + "WEBPVP8X" + Le32(10) + Le32(0) + canvas;
}

std::string LosslessWebp(std::uint32_t width, std::uint32_t height) {
  // Both sides less one are packed into 14 bits each, so 64 x 64 gives 63 | 63 << 14 = 0xFC03F. A
  // width above 16384 would spill into the height's bits. Five zero bytes stand in for the image
  // data and fill the chunk to its declared 10.
  return "RIFF" + Le32(22) + "WEBPVP8L" + Le32(10) + "\x2F" + Le32((width - 1) | ((height - 1) << 14)) +
         std::string(5, '\0');
}

// A BMP with the old 12-byte core header, whose width and height are 16 bits.
std::string CoreHeaderBmp(unsigned width, unsigned height) {
  // The pixel offset of 26 is the 14-byte file header plus the 12-byte core header.
  return "BM" + Le32(0) + Le32(0) + Le32(26) + Le32(12) + Le16(width) + Le16(height) + Le16(1) + Le16(24);
}

struct HeaderCase {
  const char* name;
  std::string file;
  ReadStatus expected;
};

TEST(ImageHeaders, EveryFormatsClaimsAreCheckedAgainstThePixelCapAndTheScanLimit) {
  // Shared by the two repeated-scan cases, which differ only in the number of scans: 20 more must
  // pass and 1000 more must not.
  const std::string progressive = test_support::UniformJpeg(64, 64, true);
  // clang-format off
  const HeaderCase cases[] = {
      {"BMP", test_support::Bmp24(64, 48, 64 * 3 * 48), ReadStatus::kOk},
      {"BMP claiming 20000 x 20000", test_support::Bmp24(20000, 20000, 0), ReadStatus::kTooLarge},
      {"top-down BMP claiming 20000 x -20000", test_support::Bmp24(20000, -20000, 0), ReadStatus::kTooLarge},
      {"core-header BMP claiming 65535 x 65535", CoreHeaderBmp(65535, 65535), ReadStatus::kTooLarge},
      {"JPEG", test_support::UniformJpeg(64, 64, false), ReadStatus::kOk},
      {"JPEG claiming 16384 x 16384", test_support::WithJpegSize(test_support::UniformJpeg(16, 16, false), 16384, 16384),
       ReadStatus::kTooLarge},
      {"progressive JPEG with 20 scans more", test_support::WithLastScanRepeated(progressive, 20), ReadStatus::kOk},
      {"progressive JPEG with 1000 scans more", test_support::WithLastScanRepeated(progressive, 1000),
       ReadStatus::kBadContent},
      {"JPEG start of image only", "\xFF\xD8", ReadStatus::kBadContent},
      {"PNG", test_support::WhitePng(64, 64, 64), ReadStatus::kOk},
      {"PNG claiming 60000 x 60000", test_support::WhitePng(60000, 60000, 1), ReadStatus::kTooLarge},
      {"PNG signature only", "\x89PNG\r\n\x1A\n", ReadStatus::kBadContent},
      {"GIF", Gif(64, 64, 64, 64), ReadStatus::kOk},
      {"GIF of a small screen holding a 65535 x 65535 image", Gif(64, 64, 65535, 65535), ReadStatus::kTooLarge},
      {"little-endian TIFF", LittleEndianTiff(64, 64), ReadStatus::kOk},
      {"big-endian TIFF claiming 20000 x 20000", BigEndianTiff(20000, 20000), ReadStatus::kTooLarge},
      {"lossless WebP", LosslessWebp(64, 64), ReadStatus::kOk},
      {"extended WebP claiming 16384 x 16384", WebpCanvas(16384, 16384), ReadStatus::kTooLarge},
      {"text", "not a picture", ReadStatus::kBadFormat},
  };
  // clang-format on
  const std::string path = testing::TempDir() + "/image-header-" + std::to_string(::getpid());
  for (const HeaderCase& c : cases) {
    // The stream is a temporary, so it's flushed and closed at the end of this statement, before
    // the file is opened for reading. Truncating keeps the tail of a longer earlier case out of a
    // shorter one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(CheckImageHeaders(fd).status, c.expected) << c.name;
    // Seeking by 0 from the current position moves nothing and returns the offset, which shows
    // whether the check put the descriptor back.
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0) << c.name << ": the decoder reads from the start";
    ::close(fd);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace image_files
