#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "image_files/grey_reduction.h"
#include "image_files/image_limits.h"
#include "image_files/open_image_file.h"
#include "image_files/other_formats.h"

namespace image_files {
namespace {

// An LZW code of 12 bits stands for at most 4096 pixels, so no file holds more than 4096 x 8 / 12
// pixels a byte.
constexpr std::int64_t kMaxPixelsPerFileByte = 4096 * 8 / 12;
constexpr int kNoTransparency = -1;

struct GifCloser {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// The transparent colour index a graphic control extension names, else what it was.
int TransparentIndexOf(int code, const GifByteType* block, int current) {
  if (code != GRAPHICS_EXT_FUNC_CODE || block == nullptr) return current;
  GraphicsControlBlock control{};
  if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK) return current;
  return control.TransparentColor;
}

// Skips the rest of an extension; false when the data is broken.
bool SkipExtension(GifFileType* gif, GifByteType* block) {
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  }
  return true;
}

// The greys of the colour table, the transparent entry white.
std::array<std::uint8_t, 256> GreysOf(const ColorMapObject* map, int transparent) {
  std::array<std::uint8_t, 256> greys;
  greys.fill(255);
  for (int i = 0; map != nullptr && i < map->ColorCount && i < 256; ++i) {
    const GifColorType& colour = map->Colors[i];
    greys[static_cast<std::size_t>(i)] = GreyOf(colour.Red, colour.Green, colour.Blue);
  }
  if (transparent >= 0 && transparent < 256) greys[static_cast<std::size_t>(transparent)] = 255;
  return greys;
}

// The rows of the image in the order the file holds them: interlaced files in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

ReadStatus ReadImage(GifFileType* gif, std::int64_t fileSize, int transparent, GreyImage& grey) {
  if (DGifGetImageDesc(gif) != GIF_OK) return ReadStatus::kBadContent;
  const GifImageDesc& image = gif->Image;
  const std::int64_t pixels = std::int64_t{image.Width} * image.Height;
  if (image.Width <= 0 || image.Height <= 0) return ReadStatus::kBadContent;
  if (pixels > kMaxImagePixels) return ReadStatus::kTooLarge;
  if (pixels > fileSize * kMaxPixelsPerFileByte) return ReadStatus::kBadContent;
  const auto greys = GreysOf(image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap, transparent);
  grey.pixels = AllocateImage(static_cast<std::size_t>(pixels));
  if (!grey.pixels) return ReadStatus::kNoMemory;
  grey.width = image.Width;
  grey.height = image.Height;
  std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
  for (const int y : RowOrder(image.Height, image.Interlace)) {
    if (DGifGetLine(gif, line.data(), image.Width) != GIF_OK) return ReadStatus::kBadContent;
    std::uint8_t* out = grey.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width);
    for (int x = 0; x < image.Width; ++x) out[x] = greys[line[static_cast<std::size_t>(x)]];
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(pixels); ++i) {
    grey.darkest = std::min<int>(grey.darkest, grey.pixels[i]);
    grey.lightest = std::max<int>(grey.lightest, grey.pixels[i]);
  }
  return ReadStatus::kOk;
}

// The first image, after the extensions before it.
ReadStatus ReadFirstImage(GifFileType* gif, std::int64_t fileSize, GreyImage& grey) {
  if (std::int64_t{gif->SWidth} * gif->SHeight > kMaxImagePixels) return ReadStatus::kTooLarge;
  int transparent = kNoTransparency;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) != GIF_OK) return ReadStatus::kBadContent;
    if (record == IMAGE_DESC_RECORD_TYPE) return ReadImage(gif, fileSize, transparent, grey);
    if (record != EXTENSION_RECORD_TYPE) return ReadStatus::kBadContent;  // the end, without an image
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return ReadStatus::kBadContent;
    transparent = TransparentIndexOf(code, block, transparent);
    if (!SkipExtension(gif, block)) return ReadStatus::kBadContent;
  }
}

}  // namespace

ImageRead GifReadGrey(const std::string& path, GreyImage& grey, std::int64_t maxPixels) {
  grey = GreyImage{};
  ImageRead failure;
  const OpenImage file = OpenImageFile(path, failure);
  if (file.fd < 0) return failure;
  int error = 0;
  const Gif gif(DGifOpenFileHandle(file.fd, &error));  // closes the descriptor, also on failure
  if (!gif) return {error == D_GIF_ERR_NOT_GIF_FILE ? ReadStatus::kBadFormat : ReadStatus::kBadContent, {}};
  const ReadStatus status = ReadFirstImage(gif.get(), file.size, grey);
  return FinishGreyRead(status, grey, maxPixels);
}

}  // namespace image_files
