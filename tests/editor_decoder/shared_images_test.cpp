// The test sets keep their BMP files as PNG files of the same pixels: the BMP comes back byte for
// byte, so every test and benchmark that reads a set's BMP reads the file it was made with.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "editor_decoder/dib_reading.h"
#include "image_files/bmp_file.h"
#include "tests/editor_decoder/shared_images.h"

namespace editor_decoder::test {
namespace {

const std::string kFixtures = GLYPH_TEST_FIXTURES;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SharedImages, APngKeptForABmpGivesBackThatBmpFile) {
  const std::vector<SharedImage> images = SharedImages(kFixtures + "/images");
  const auto r0001 = std::find_if(images.begin(), images.end(),
                                  [](const SharedImage& image) { return image.file.filename() == "r0001.bmp"; });
  ASSERT_NE(r0001, images.end());
  EXPECT_EQ(r0001->stored.extension(), ".png");

  const std::optional<std::string> rebuilt = SharedImageBytes(*r0001);
  ASSERT_TRUE(rebuilt);
  const std::string original = FileBytes(kFixtures + "/dib/r0001.bmp");
  ASSERT_FALSE(original.empty());
  EXPECT_TRUE(*rebuilt == original) << "rebuilt " << rebuilt->size() << " bytes, kept " << original.size();

  image_files::BmpFileParts parts;
  DibHeader header;
  ASSERT_EQ(image_files::SplitBmpFile(image_files::BytesOf(*rebuilt), parts), image_files::ReadStatus::kOk);
  ASSERT_TRUE(ParseDibHeader(parts.dib, header));
  EXPECT_EQ(header.width, 160);
  EXPECT_EQ(header.height, 120);
  EXPECT_EQ(header.bitCount, 24);
}

TEST(SharedImages, EverySetOfTheCheckoutIsThere) {
  const std::vector<SharedImage> images = SharedImages(kFixtures + "/images");
  for (const char* set : {"photos-jpg/qrcode-2", "photos-bmp/qrcode-3", "photos-frame160/qrcode-2", "synthetic/editor",
                          "synthetic/reader"}) {
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [&](const SharedImage& image) { return image.set == set; }))
        << set;
  }
  EXPECT_EQ(images.size(), 72u * 3 + 120u);
}

}  // namespace
}  // namespace editor_decoder::test
