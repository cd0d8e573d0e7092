/*
 * Checks JpegReadRgb through real files: what it returns for readable pictures, and what state it
 * leaves behind on failure. A synthetic gradient is encoded to JPEG bytes, which are used whole,
 * cut short or given another size in the header, then written to a temporary folder and read back
 * by path.
 */
#include "editor_decoder/jpeg_reader.h"

#include <gtest/gtest.h>

#include "tests/editor_decoder/image_files.h"

namespace editor_decoder {
namespace {

using test::Bytes;

// Grey rises from 0 at the left to 255 at the right, so a shifted or swapped column shows. Width
// must be at least 2, because the step divides by width - 1.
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
  for (std::size_t i = 0; i + 8 < file.size(); ++i) {
    // After the marker come two length bytes and one of precision, so height is at +5 and width at
    // +7, high byte first: 20000 is stored as 78, 32. The pixel data stays that of the small
    // picture.
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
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
    ASSERT_EQ(JpegReadRgb(folder.Write("g.jpg", test::JpegFile(picture, components)), image), JpegReadStatus::kOk);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 12);
    for (int i = 0; i < 40 * 12; ++i) {
      const std::uint8_t* rgb = image.pixels.get() + i * 3;
      // Grey must be copied to all three channels exactly. Colour goes through a lossy conversion,
      // so there the green channel alone is compared, within the tolerance of 3.
      if (components == 1) {
        EXPECT_EQ(rgb[0], rgb[1]);
        EXPECT_EQ(rgb[1], rgb[2]);
      }
      EXPECT_NEAR(rgb[1], picture.grey[static_cast<std::size_t>(i)], 3) << components << " components, pixel " << i;
    }
  }
}

TEST(JpegReadRgb, FailuresLeaveNoImage) {
  const test::TempFolder folder;
  const Bytes grey = test::JpegFile(Gradient(64, 64), 1);
  const struct {
    const char* name;
    std::string path;
    JpegReadStatus expected;
  } cases[] = {
      {"missing file", (folder.path() / "missing.jpg").string(), JpegReadStatus::kCannotOpen},
      {"not a JPEG", folder.Write("text.jpg", Bytes{'h', 'e', 'l', 'l', 'o'}), JpegReadStatus::kBadData},
      {"cut inside the headers", folder.Write("cut.jpg", Bytes(grey.begin(), grey.begin() + 120)),
       JpegReadStatus::kBadData},
      {"data ending before the last row", folder.Write("short.jpg", Bytes(grey.begin(), grey.end() - 200)),
       JpegReadStatus::kBadData},
      {"CMYK", folder.Write("cmyk.jpg", test::JpegFile(Gradient(16, 16), 4)), JpegReadStatus::kUnsupportedComponents},
      {"header claims 20000 x 20000", folder.Write("huge.jpg", WithFrameSize(grey, 20000, 20000)),
       JpegReadStatus::kTooLarge},
  };
  for (const auto& c : cases) {
    RgbImage image;
    // A value no case could produce: the zero checked below has to be written by the reader and
    // cannot be left over from initialisation.
    image.width = 7;
    EXPECT_EQ(JpegReadRgb(c.path, image), c.expected) << c.name;
    EXPECT_EQ(image.pixels, nullptr) << c.name;
    EXPECT_EQ(image.width, 0) << c.name;
    EXPECT_EQ(image.height, 0) << c.name;
  }
}

}  // namespace
}  // namespace editor_decoder
