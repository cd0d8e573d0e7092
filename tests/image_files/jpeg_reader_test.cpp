/*
 * Writes small JPEG files made from a horizontal grey gradient into a temporary folder and reads
 * them back as RGB. The known gradient lets the tests check pixel values, and the direction of the
 * ramp after a reduction. Damaged and oversized files are derived from a valid one by cutting it
 * or patching its frame header, and each must give its own status and an empty image.
 */
#include "image_files/jpeg_reader.h"

#include <gtest/gtest.h>

#include "tests/editor_decoder/image_files.h"

namespace image_files {

namespace test = editor_decoder::test;
namespace {

using test::Bytes;

// Each row runs from 0 at the left to 255 at the right: at width 40, column 20 is 20 * 255 / 39 =
// 130. The width must be at least 2, or the division is by zero.
test::RenderedImage Gradient(int width, int height) {
  test::RenderedImage picture{Bytes(static_cast<std::size_t>(width * height)), width, height};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.grey[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(x * 255 / (width - 1));
  }
  return picture;
}

// Replaces width and height in the baseline frame header (SOF0).
Bytes WithFrameSize(Bytes file, int width, int height) {
  // Adding 8 to the index, rather than subtracting it from the size, keeps a file shorter than
  // that from wrapping the unsigned bound.
  for (std::size_t i = 0; i + 8 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      // Two length bytes and the precision lie between the marker and the height. Sizes are stored
      // high byte first, so 20000 goes in as 4E 20. A file without the marker comes back
      // unchanged.
      file[i + 5] = static_cast<std::uint8_t>(height >> 8);
      file[i + 6] = static_cast<std::uint8_t>(height);
      file[i + 7] = static_cast<std::uint8_t>(width >> 8);
      file[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return file;
}

TEST(JpegReadRgb, GreyAndColourRowsComeBackAsRgb) {
  const test::TempFolder folder;
  const test::RenderedImage picture = Gradient(40, 12);
  for (const int components : {1, 3}) {
    RgbImage image;
    ASSERT_EQ(JpegReadRgb(folder.Write("g.jpg", test::JpegFile(picture, components)), image).status, ReadStatus::kOk);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 12);
    for (int i = 0; i < 40 * 12; ++i) {
      const std::uint8_t* rgb = image.pixels.get() + i * 3;
      if (components == 1) {
        EXPECT_EQ(rgb[0], rgb[1]);
        EXPECT_EQ(rgb[1], rgb[2]);
      }
      // JPEG is lossy, so the green value may differ from the source by up to 3.
      EXPECT_NEAR(rgb[1], picture.grey[static_cast<std::size_t>(i)], 3) << components << " components, pixel " << i;
    }
  }
}

TEST(JpegReadRgb, APictureBeyondTheGivenSizeIsReducedInTheDecompressor) {
  const test::TempFolder folder;
  const std::string path = folder.Write("g.jpg", test::JpegFile(Gradient(64, 48), 1));
  // The scale goes down in eighths. One pixel under 3072 gives 7/8, or 56 x 42; for 1000, 5/8
  // would still be 40 x 30 = 1200, so 4/8 is taken. At 10 even 1/8 leaves 48 pixels, yet the read
  // succeeds: here the limit picks a scale and doesn't refuse the picture.
  const struct {
    std::int64_t maxPixels;
    int width, height;
  } cases[] = {{64 * 48, 64, 48}, {64 * 48 - 1, 56, 42}, {1000, 32, 24}, {10, 8, 6}};
  for (const auto& c : cases) {
    RgbImage image;
    ASSERT_TRUE(JpegReadRgb(path, image, c.maxPixels).ok()) << c.maxPixels;
    EXPECT_EQ(image.width, c.width) << c.maxPixels;
    EXPECT_EQ(image.height, c.height) << c.maxPixels;
    // The gradient keeps its course across the reduced rows.
    EXPECT_LT(image.pixels[1], image.pixels[(c.width - 1) * 3 + 1]) << c.maxPixels;
  }
}

TEST(JpegReadRgb, FailuresLeaveNoImage) {
  const test::TempFolder folder;
  const Bytes grey = test::JpegFile(Gradient(64, 64), 1);
  const struct {
    const char* name;
    std::string path;
    ReadStatus expected;
  } cases[] = {
      {"missing file", (folder.path() / "missing.jpg").string(), ReadStatus::kCannotOpen},
      {"not a JPEG", folder.Write("text.jpg", Bytes{'h', 'e', 'l', 'l', 'o'}), ReadStatus::kBadContent},
      {"cut inside the headers", folder.Write("cut.jpg", Bytes(grey.begin(), grey.begin() + 120)),
       ReadStatus::kBadContent},
      {"data ending before the last row", folder.Write("short.jpg", Bytes(grey.begin(), grey.end() - 200)),
       ReadStatus::kBadContent},
      {"CMYK", folder.Write("cmyk.jpg", test::JpegFile(Gradient(16, 16), 4)), ReadStatus::kBadFormat},
      {"header claims 20000 x 20000", folder.Write("huge.jpg", WithFrameSize(grey, 20000, 20000)),
       ReadStatus::kTooLarge},
  };
  for (const auto& c : cases) {
    RgbImage image;
    // A stale width makes the zero check below meaningful, since a failed read has to clear it.
    image.width = 7;
    EXPECT_EQ(JpegReadRgb(c.path, image).status, c.expected) << c.name;
    EXPECT_EQ(image.pixels, nullptr) << c.name;
    EXPECT_EQ(image.width, 0) << c.name;
    EXPECT_EQ(image.height, 0) << c.name;
  }
}

}  // namespace
}  // namespace image_files
