#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <memory>
#include <vector>

#include "image_files/grey_reduction.h"
#include "image_files/image_limits.h"
#include "image_files/open_image_file.h"
#include "image_files/other_formats.h"

namespace image_files {
namespace {

// Deflate never packs more than 1032 bytes into one, and no other compression of pictures
// comes near it.
constexpr std::int64_t kMaxDeflateRatio = 1032;
// libtiff allocates per strip or tile; no picture within the cap needs a larger one.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{256} << 20;
constexpr std::uint32_t kRowsAtATime = 64;

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsFreer {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};
struct RgbaImageEnder {
  void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// libtiff's messages would go to the user's terminal; its failures are results here.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The bytes the picture's samples take before compression.
std::int64_t RawBytes(TIFF* tiff, std::int64_t pixels) {
  std::uint16_t samples = 1;
  std::uint16_t bits = 1;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  return pixels * samples * bits / 8;
}

// The picture through libtiff's RGBA interface, a band of rows at a time, laid over white.
ReadStatus ReadRows(TIFF* tiff, std::uint32_t width, std::uint32_t height, GreyImage& grey) {
  TIFFRGBAImage image{};
  char message[1024] = {};
  if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image, tiff, 0, message)) {
    return ReadStatus::kBadFormat;
  }
  const std::unique_ptr<TIFFRGBAImage, RgbaImageEnder> ending(&image);
  image.req_orientation = ORIENTATION_TOPLEFT;
  grey.pixels = AllocateImage(std::size_t{width} * height);
  std::vector<std::uint32_t> band;
  try {
    band.resize(std::size_t{width} * std::min(height, kRowsAtATime));
  } catch (const std::bad_alloc&) {
    return ReadStatus::kNoMemory;
  }
  if (!grey.pixels) return ReadStatus::kNoMemory;
  grey.width = static_cast<int>(width);
  grey.height = static_cast<int>(height);
  for (std::uint32_t top = 0; top < height; top += kRowsAtATime) {
    const std::uint32_t rows = std::min(kRowsAtATime, height - top);
    image.row_offset = static_cast<int>(top);
    if (!TIFFRGBAImageGet(&image, band.data(), width, rows)) return ReadStatus::kBadContent;
    std::uint8_t* out = grey.pixels.get() + std::size_t{top} * width;
    for (std::size_t i = 0; i < std::size_t{rows} * width; ++i) {
      const std::uint32_t p = band[i];
      const int alpha = static_cast<int>(TIFFGetA(p));
      // libtiff hands premultiplied colours for associated alpha and scales unassociated alpha
      // in too, so the white behind is what is missing.
      const int g = std::min(255, GreyOf(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)) + (255 - alpha));
      out[i] = static_cast<std::uint8_t>(g);
      grey.darkest = std::min(grey.darkest, g);
      grey.lightest = std::max(grey.lightest, g);
    }
  }
  return ReadStatus::kOk;
}

ReadStatus ReadFirstDirectory(TIFF* tiff, std::int64_t fileSize, GreyImage& grey) {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) ||
      width == 0 || height == 0) {
    return ReadStatus::kBadContent;
  }
  const std::int64_t pixels = std::int64_t{width} * height;
  if (pixels > kMaxImagePixels) return ReadStatus::kTooLarge;
  if (RawBytes(tiff, pixels) > fileSize * kMaxDeflateRatio) return ReadStatus::kBadContent;
  return ReadRows(tiff, width, height, grey);
}

}  // namespace

ImageRead TiffReadGrey(const std::string& path, GreyImage& grey, std::int64_t maxPixels) {
  grey = GreyImage{};
  ImageRead failure;
  const OpenImage file = OpenImageFile(path, failure);
  if (file.fd < 0) return failure;
  const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
  if (!options) {
    ::close(file.fd);
    return {ReadStatus::kNoMemory, {}};
  }
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxSingleAllocation);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
  // "m": no memory map, so that a file cut short meanwhile is only shorter.
  const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFFdOpenExt(file.fd, path.c_str(), "rm", options.get()));
  if (!tiff) {
    ::close(file.fd);
    return {ReadStatus::kBadFormat, {}};
  }
  const ReadStatus status = ReadFirstDirectory(tiff.get(), file.size, grey);
  return FinishGreyRead(status, grey, maxPixels);
}

}  // namespace image_files
