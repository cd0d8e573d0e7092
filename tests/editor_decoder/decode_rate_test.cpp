// Decode rates on the photo and synthetic test sets, held as floors the decoder reaches.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor_decoder/decode_sources.h"
#include "editor_decoder/qr_decoder.h"
#include "image_files/bmp_file.h"
#include "platform/text_codec.h"
#include "tests/editor_decoder/shared_images.h"

namespace editor_decoder::test {
namespace {

// Texts that are not UTF-8 are Shift_JIS, the editor's own code page.
std::string AsUtf8(const std::string& text) {
  // This check must come first: UTF-8 bytes can also form valid Shift_JIS and would be garbled by
  // a conversion. Text that fails to convert is compared as it is.
  if (platform::IsValidUtf8(text)) return text;
  const platform::ConversionResult converted = platform::Cp932ToUtf8(text);
  return converted.text ? *converted.text : text;
}

// A BMP kept as its PNG is decoded from the rebuilt file's bytes, as DecodeBmpFile decodes them.
DecodeResult DecodeSharedImage(const SharedImage& image, std::string& text) {
  if (image.stored == image.file) {
    return DecodeFileByExtension(image.file.string(), image.file.extension().string().substr(1), text);
  }
  const std::optional<std::string> bytes = SharedImageBytes(image);
  image_files::BmpFileParts parts;
  if (!bytes || image_files::SplitBmpFile(image_files::BytesOf(*bytes), parts) != image_files::ReadStatus::kOk)
    return DecodeFileError;
  return DecodeDib(parts.dib, parts.pixels, text);
}

bool Decodes(const SharedImage& image) {
  std::string text;
  return DecodeSharedImage(image, text) == DecodeOk && AsUtf8(text) == image.expected;
}

// "photos-jpg/qrcode-2" and "photos-jpg/qrcode-3" count as one set.
std::string Kind(const std::string& set) {
  // Without a slash `find` gives npos, and substr then keeps the whole name.
  const std::size_t slash = set.find('/');
  return set.starts_with("photos-") ? set.substr(0, slash) : set;
}

TEST(DecodeRate, SharedTestImages) {
  const std::vector<SharedImage> images = SharedImages(GLYPH_TESTDATA_DIR);
  ASSERT_FALSE(images.empty()) << "no test images under " << GLYPH_TESTDATA_DIR;
  struct Tally {
    int decoded = 0;
    int total = 0;
  };
  std::map<std::string, Tally> tallies;
  for (const SharedImage& image : images) {
    Tally& t = tallies[Kind(image.set)];
    ++t.total;
    if (Decodes(image)) ++t.decoded;
  }
  struct Floor {
    const char* kind;
    int total;
    int decoded;
  } const floors[] = {
      {"photos-jpg", 72, 61},       {"photos-bmp", 72, 61},       {"photos-frame160", 72, 39},
      {"synthetic/editor", 60, 60}, {"synthetic/reader", 60, 49},
  };
  for (const Floor& f : floors) {
    const Tally& t = tallies[f.kind];
    EXPECT_EQ(t.total, f.total) << f.kind;
    EXPECT_GE(t.decoded, f.decoded) << f.kind;
    std::printf("%s: %d / %d\n", f.kind, t.decoded, t.total);
  }
}

}  // namespace
}  // namespace editor_decoder::test
