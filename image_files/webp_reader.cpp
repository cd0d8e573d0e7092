/*
 * Decodes a WebP file, held whole in memory, into one grey byte per pixel. WebpReadGrey tests the
 * size the header claims against the pixel cap and the file's length, lets the decoder scale down
 * a picture that is too large, and passes the decoded rows to GreyFromOutput, which also records
 * the darkest and lightest grey. The decoder's colour buffer and the grey image are held at the
 * same time. A failed read leaves the grey image empty.
 */
#include <webp/decode.h>

#include <algorithm>

#include "image_files/bmp_file.h"
#include "image_files/grey_reduction.h"
#include "image_files/image_limits.h"
#include "image_files/other_formats.h"
#include "platform/file_input.h"

namespace image_files {
namespace {

// Lossless WebP packs a run of one colour into a few bits per 4096 pixels; a picture with
// anything in it stays far below this many pixels a byte.
constexpr std::int64_t kMaxPixelsPerFileByte = 8192;

struct DecodedOutput {
  WebPDecBuffer* buffer;
  ~DecodedOutput() { WebPFreeDecBuffer(buffer); }
};

// The decoder's rows (RGB, or RGBA laid over white) as greys.
void GreyFromOutput(const WebPRGBABuffer& rgba, bool alpha, GreyImage& grey) {
  const int channels = alpha ? 4 : 3;
  for (int y = 0; y < grey.height; ++y) {
    const std::uint8_t* in = rgba.rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba.stride);
    std::uint8_t* out = grey.pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(grey.width);
    for (int x = 0; x < grey.width; ++x, in += channels) {
      int g = GreyOf(in[0], in[1], in[2]);
      // Adding 127 rounds to the nearest grey: black at alpha 128 gives (0 + 255 * 127 + 127) /
      // 255 = 127.
      if (alpha) g = (g * in[3] + 255 * (255 - in[3]) + 127) / 255;
      out[x] = static_cast<std::uint8_t>(g);
      grey.darkest = std::min(grey.darkest, g);
      grey.lightest = std::max(grey.lightest, g);
    }
  }
}

}  // namespace

ImageRead WebpReadGrey(const std::string& path, GreyImage& grey, std::int64_t maxPixels) {
  grey = GreyImage{};
  const platform::FileInput file = platform::ReadRegularFile(path, kMaxBmpFileBytes);
  switch (file.status) {
    case platform::FileInputStatus::kOk: break;
    case platform::FileInputStatus::kTooLarge: return ReadOf(ReadStatus::kTooLarge);
    case platform::FileInputStatus::kNoMemory: return {ReadStatus::kNoMemory, {}};
    case platform::FileInputStatus::kCannotRead: return {ReadStatus::kCannotRead, file.reason};
    default: return {ReadStatus::kCannotOpen, file.reason};
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return {ReadStatus::kNoMemory, {}};
  if (WebPGetFeatures(data, file.bytes.size(), &config.input) != VP8_STATUS_OK) return {ReadStatus::kBadFormat, {}};
  const std::int64_t width = config.input.width;
  const std::int64_t height = config.input.height;
  if (width * height > kMaxImagePixels) return ReadOf(ReadStatus::kTooLarge);
  // A 1,000-byte file may claim up to 8,192,000 pixels, so 3000 x 3000 is refused.
  if (width * height > static_cast<std::int64_t>(file.bytes.size()) * kMaxPixelsPerFileByte) {
    return {ReadStatus::kBadContent, {}};
  }
  const int factor = ReductionFactor(width, height, maxPixels);
  if (factor > 1) {
    config.options.use_scaling = 1;
    // Rounds up, so a side never becomes 0: 4001 pixels at factor 2 give 2001.
    config.options.scaled_width = static_cast<int>((width + factor - 1) / factor);
    config.options.scaled_height = static_cast<int>((height + factor - 1) / factor);
  }
  const bool alpha = config.input.has_alpha != 0;
  config.output.colorspace = alpha ? MODE_RGBA : MODE_RGB;
  // Declared before decoding so that every later return, a failed decode included, frees the
  // decoder's buffer; config is declared earlier and so outlives it.
  const DecodedOutput output{&config.output};
  if (WebPDecode(data, file.bytes.size(), &config) != VP8_STATUS_OK) return {ReadStatus::kBadContent, {}};
  // Taken from the output, as scaling can make it smaller than the size in config.input.
  grey.width = config.output.width;
  grey.height = config.output.height;
  grey.pixels = AllocateImage(static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height));
  if (!grey.pixels) {
    grey = GreyImage{};
    return {ReadStatus::kNoMemory, {}};
  }
  GreyFromOutput(config.output.u.RGBA, alpha, grey);
  return {};
}

}  // namespace image_files
