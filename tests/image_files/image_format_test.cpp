/*
 * Tells image formats apart in two ways, by the first bytes of the data and by the file name's
 * extension, and pins the answers in two tables. No image is decoded and no file is opened, since
 * the functions take only bytes or text. The signature table expects unknown for anything
 * incomplete or foreign, whereas the extension table falls back to BMP.
 */
#include "image_files/image_format.h"

#include <gtest/gtest.h>

#include <string_view>

namespace image_files {
namespace {

// Views the characters in place without copying them, so the text must outlive the span, as the
// string literals in the table do.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(FormatOfSignature, TheFirstBytesTellTheFormat) {
  using namespace std::string_view_literals;
  // The sv suffix takes each literal's full length, zero bytes included: "II*\0"sv is four bytes,
  // where a plain literal would end at its zero and give three.
  const struct {
    std::string_view head;
    ImageFormat format;
  } cases[] = {
      {"BM\x36\0\0\0"sv, ImageFormat::kBmp},
      {"\xFF\xD8\xFF\xE0"sv, ImageFormat::kJpeg},
      {"\x89PNG\r\n\x1A\n"sv, ImageFormat::kPng},
      {"\x89PNG\r\n"sv, ImageFormat::kUnknown},  // cut short
      {"GIF87a"sv, ImageFormat::kGif},
      {"GIF89a"sv, ImageFormat::kGif},
      {"GIF90a"sv, ImageFormat::kUnknown},
      {"RIFF\x24\0\0\0WEBPVP8L"sv, ImageFormat::kWebp},
      {"RIFF\x24\0\0\0WAVEfmt "sv, ImageFormat::kUnknown},  // another RIFF file
      {"II*\0"sv, ImageFormat::kTiff},
      {"MM\0*"sv, ImageFormat::kTiff},
      {"II\0*"sv, ImageFormat::kUnknown},
      {""sv, ImageFormat::kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatOfSignature(Bytes(c.head)), c.format) << c.head;
}

// "jpe" and "JFIF" are read as JPEG but saved as BMP, so the two lookups can't share one table.
// Letter case doesn't matter.
TEST(FormatOfExtension, ReadingAndSavingKeepTheirOwnRules) {
  const struct {
    std::string_view extension;
    ImageFormat read;
    ImageFormat saved;
  } cases[] = {
      {"jpg", ImageFormat::kJpeg, ImageFormat::kJpeg}, {"JPEG", ImageFormat::kJpeg, ImageFormat::kJpeg},
      {"jpe", ImageFormat::kJpeg, ImageFormat::kBmp},  {"JFIF", ImageFormat::kJpeg, ImageFormat::kBmp},
      {"PnG", ImageFormat::kPng, ImageFormat::kPng},   {"bmp", ImageFormat::kBmp, ImageFormat::kBmp},
      {"gif", ImageFormat::kBmp, ImageFormat::kBmp},   {"", ImageFormat::kBmp, ImageFormat::kBmp},
      {"jpgx", ImageFormat::kBmp, ImageFormat::kBmp},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadFormatOfExtension(c.extension), c.read) << c.extension;
    EXPECT_EQ(SaveFormatOfExtension(c.extension), c.saved) << c.extension;
  }
}

}  // namespace
}  // namespace image_files
