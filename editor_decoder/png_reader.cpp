/*
 * Opens a file, checks its first bytes against the PNG signature, lets libpng's simplified API
 * decode it to 8-bit grey over white, and records the darkest and lightest value. Each step ends
 * the read with its own result code. The image's size is filled in only after the pixels have
 * arrived.
 */
#include "editor_decoder/png_reader.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>

#include "editor_decoder/qr_decoder.h"

namespace editor_decoder {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct PngImageFreer {
  void operator()(png_image* image) const { png_image_free(image); }
};

constexpr std::size_t kSignatureSize = 8;

bool HasPngSignature(std::FILE* file) {
  std::array<png_byte, kSignatureSize> signature{};
  const bool read = std::fread(signature.data(), 1, signature.size(), file) == signature.size();
  // libpng reads the signature itself, so the stream has to stand at the start again.
  std::rewind(file);
  return read && png_sig_cmp(signature.data(), 0, signature.size()) == 0;
}

// Grey values of the 8-bit grey rows libpng delivered, with their darkest and lightest.
void TrackGreyRange(GreyImage& grey) {
  const std::size_t count = static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height);
  // The range is only ever extended from the values grey already holds, and one pixel may move
  // both ends.
  for (std::size_t i = 0; i < count; ++i) {
    const int g = grey.pixels[i];
    if (g < grey.darkest) grey.darkest = g;
    if (g > grey.lightest) grey.lightest = g;
  }
}

}  // namespace

DecodeResult PngReadGrey(const std::string& path, GreyImage& grey) {
  grey = GreyImage{};
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return DecodeFileError;
  if (!HasPngSignature(file.get())) return std::ferror(file.get()) ? DecodeFileError : DecodeBadFormat;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_stdio(&image, file.get())) return DecodeBadContent;
  // Declared after the file, so libpng's state is released before the stream closes.
  const std::unique_ptr<png_image, PngImageFreer> reading(&image);
  // Checked before anything is allocated, and multiplied in 64 bits because the header's sides are
  // 32-bit.
  if (std::int64_t{image.width} * image.height > kMaxImagePixels) return DecodeNoMemory;

  // Without an alpha channel in the requested format, libpng composes transparent pixels over
  // the background given to finish_read: white here.
  image.format = PNG_FORMAT_GRAY;
  const png_color white{255, 255, 255};
  grey.pixels = AllocateImage(static_cast<std::size_t>(image.width) * image.height);
  if (!grey.pixels) return DecodeNoMemory;
  // A row stride of 0 means rows packed without padding, matching the width x height bytes
  // allocated.
  if (!png_image_finish_read(&image, &white, grey.pixels.get(), 0, nullptr)) {
    grey = GreyImage{};
    return std::ferror(file.get()) ? DecodeFileError : DecodeBadContent;
  }
  grey.width = static_cast<int>(image.width);
  grey.height = static_cast<int>(image.height);
  // Has to follow the sizes, from which it counts the pixels.
  TrackGreyRange(grey);
  return DecodeOk;
}

}  // namespace editor_decoder
