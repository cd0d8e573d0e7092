#include "image_files/png_reader.h"

#include <png.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "image_files/image_limits.h"
#include "platform/file_input.h"

namespace image_files {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct PngImageFreer {
  void operator()(png_image* image) const { png_image_free(image); }
};

constexpr std::size_t kSignatureSize = 8;
// The signature, then the IHDR chunk's length, type, width, height, bit depth and colour type.
constexpr std::size_t kHeaderPrefixSize = 26;
constexpr std::size_t kWidthOffset = 16;
constexpr std::size_t kHeightOffset = 20;
constexpr std::size_t kBitDepthOffset = 24;
constexpr std::size_t kColourTypeOffset = 25;
// Deflate never packs more than 1032 bytes into one (a run of its longest matches).
constexpr std::int64_t kMaxDeflateRatio = 1032;

// The start of the file, read and the stream rewound; false with the stream's error kept when
// it holds fewer bytes (the error is tested before rewind() clears it).
bool ReadHeaderPrefix(std::FILE* file, std::array<png_byte, kHeaderPrefixSize>& prefix, bool& readFailed) {
  const bool read = std::fread(prefix.data(), 1, prefix.size(), file) == prefix.size();
  readFailed = std::ferror(file) != 0;
  std::rewind(file);
  return read;
}

std::uint32_t ReadBe32(const std::array<png_byte, kHeaderPrefixSize>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

// Bytes of the filtered rows the IHDR describes (without interlacing): a file whose compressed
// data cannot inflate to them is refused before any pixel is allocated.
std::int64_t FilteredRowBytes(const std::array<png_byte, kHeaderPrefixSize>& prefix) {
  static constexpr int kChannelsOfColourType[] = {1, 0, 3, 1, 2, 0, 4};
  const int colourType = prefix[kColourTypeOffset];
  const int channels = colourType < 7 ? kChannelsOfColourType[colourType] : 0;
  const std::int64_t bitsPerRow = std::int64_t{ReadBe32(prefix, kWidthOffset)} * channels * prefix[kBitDepthOffset];
  return std::int64_t{ReadBe32(prefix, kHeightOffset)} * (1 + (bitsPerRow + 7) / 8);
}

// Grey values of the 8-bit grey rows libpng delivered, with their darkest and lightest.
void TrackGreyRange(GreyImage& grey) {
  const std::size_t count = static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height);
  for (std::size_t i = 0; i < count; ++i) {
    const int g = grey.pixels[i];
    if (g < grey.darkest) grey.darkest = g;
    if (g > grey.lightest) grey.lightest = g;
  }
}

}  // namespace

ImageRead PngReadGrey(const std::string& path, GreyImage& grey) {
  grey = GreyImage{};
  platform::FileInput failure;
  const File file(platform::OpenRegularFileStream(path, failure));
  if (!file) return {ReadStatus::kCannotOpen, failure.reason};
  std::array<png_byte, kHeaderPrefixSize> prefix{};
  bool readFailed = false;
  const bool complete = ReadHeaderPrefix(file.get(), prefix, readFailed);
  if (readFailed) return {ReadStatus::kCannotRead, {}};
  if (png_sig_cmp(prefix.data(), 0, kSignatureSize) != 0) return {ReadStatus::kBadFormat, {}};
  if (!complete) return {ReadStatus::kBadContent, {}};
  struct stat info {};
  if (::fstat(::fileno(file.get()), &info) != 0) return {ReadStatus::kCannotRead, {}};

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, file.get())) return {ReadStatus::kBadContent, {}};
  const std::unique_ptr<png_image, PngImageFreer> reading(&image);
  if (std::int64_t{image.width} * image.height > kMaxImagePixels) return ReadOf(ReadStatus::kTooLarge);
  if (FilteredRowBytes(prefix) > std::int64_t{info.st_size} * kMaxDeflateRatio) return {ReadStatus::kBadContent, {}};

  // Without an alpha channel in the requested format, libpng composes transparent pixels over
  // the background given to finish_read: white here.
  image.format = PNG_FORMAT_GRAY;
  const png_color white{255, 255, 255};
  grey.pixels = AllocateImage(static_cast<std::size_t>(image.width) * image.height);
  if (!grey.pixels) return {ReadStatus::kNoMemory, {}};
  if (!png_image_finish_read(&image, &white, grey.pixels.get(), 0, nullptr)) {
    grey = GreyImage{};
    return {std::ferror(file.get()) ? ReadStatus::kCannotRead : ReadStatus::kBadContent, {}};
  }
  grey.width = static_cast<int>(image.width);
  grey.height = static_cast<int>(image.height);
  TrackGreyRange(grey);
  return {};
}

}  // namespace image_files
