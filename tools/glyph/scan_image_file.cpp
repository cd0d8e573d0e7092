/*
 * Reads a BMP, JPEG or PNG file into a top-down frame of three bytes per pixel, blue first, and
 * shrinks or enlarges such a frame to the camera's size. ReadScanFrame picks the reader by the
 * file's first bytes, and each reader ends in the same unpadded layout, whatever the file stores.
 * ReduceToCameraFrame then works on that layout alone, either by picking pixels or by averaging
 * areas. Failures come back as an empty optional with the reason in `error`.
 */
#include "tools/glyph/scan_image_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "editor_decoder/dib_conversion.h"
#include "editor_decoder/dib_reading.h"
#include "image_files/bmp_file.h"
#include "image_files/grey_reduction.h"
#include "image_files/image_format.h"
#include "image_files/jpeg_reader.h"
#include "image_files/png_reader.h"
#include "platform/file_input.h"
#include "tools/glyph/decode_top_down_bmp.h"

namespace glyph_cli {
namespace {

// White, for the borders that AreaAverage leaves around a picture of another shape.
constexpr std::uint8_t kPadLight = 255;

// Repeats each grey value in all three channels, so grey sources take the same path as colour
// ones. The width is widened to size_t before multiplying, which keeps the byte count from
// overflowing int.
ScanFrame FromGrey(const editor_decoder::GreyImage& grey) {
  ScanFrame frame{std::vector<std::uint8_t>(static_cast<std::size_t>(grey.width) * grey.height * 3), grey.width,
                  grey.height};
  for (std::size_t i = 0; i < static_cast<std::size_t>(grey.width) * grey.height; ++i) {
    std::memset(&frame.bgr[3 * i], grey.pixels[i], 3);
  }
  frame.reduction = grey.reduction;
  return frame;
}

// Rows of a bottom-up 24-bit DIB into a top-down frame.
std::optional<ScanFrame> FromBottomUpDib24(std::span<const std::uint8_t> pixels, int width, int height) {
  // DIB rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and a
  // stride of 16.
  const std::int64_t rowSize = editor_decoder::DibRowSize(width, 24);
  // Must come before the copying, which relies on every row being present.
  if (!editor_decoder::PixelRowsPresent(rowSize, height, pixels.size())) return std::nullopt;
  ScanFrame frame{std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3), width, height};
  for (int y = 0; y < height; ++y) {
    // With height 3, frame rows 0, 1 and 2 come from stored rows 2, 1 and 0.
    const int sourceRow = height - 1 - y;
    // Steps through the source by its padded stride but copies only width * 3 bytes, as the frame
    // has no padding.
    std::memcpy(&frame.bgr[static_cast<std::size_t>(y) * width * 3],
                pixels.data() + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(rowSize),
                static_cast<std::size_t>(width) * 3);
  }
  return frame;
}

// The frames handed to the engine stay within what the decoders take: a JPEG or PNG picture beyond
// it is reduced as `glyph decode` reduces it, and a BMP file beyond it refused unread.
constexpr std::int64_t kMaxFramePixels = image_files::kMaxDecodedPixels;

// True when the BMP file's header claims more than kMaxFramePixels pixels.
bool BmpBeyondFrameCap(const std::string& path) {
  // Only the two headers are read, so the size is judged before any pixel data is loaded.
  const platform::FileInput head =
      platform::ReadRegularFilePrefix(path, image_files::kBmpFileHeaderSize + image_files::kInfoHeaderSize);
  editor_decoder::DibHeader header;
  const std::span<const std::uint8_t> bytes = image_files::BytesOf(head.bytes);
  // A file too short or with a header that does not parse gives false here and is left for ReadBmp
  // to report. The height of a top-down file is negative, hence the absolute value, and the 64-bit
  // product holds sizes such as 100000 x 100000 that overflow an int.
  return bytes.size() > image_files::kBmpFileHeaderSize &&
         editor_decoder::ParseDibHeader(bytes.subspan(image_files::kBmpFileHeaderSize), header) &&
         std::abs(std::int64_t{header.width} * header.height) > kMaxFramePixels;
}

std::optional<ScanFrame> ReadBmp(const std::string& path, std::string& error) {
  if (BmpBeyondFrameCap(path)) {
    error = "image too large";
    return std::nullopt;
  }
  std::string file;
  image_files::BmpFileParts parts;
  image_files::ImageRead read;
  const editor_decoder::DecodeResult code = ReadBmpBottomUp(path, file, parts, &read);
  // Set before the result is checked, so the later failures in this function return with this text
  // as well. It stays set on success too: a caller must go by the returned frame, not by an empty
  // `error`.
  error = read.status == image_files::ReadStatus::kTooLarge || read.status == image_files::ReadStatus::kNoMemory
              ? "image too large"
              : "not a readable BMP file";
  if (code != editor_decoder::DecodeOk) return std::nullopt;
  const std::span<const std::uint8_t> dib = parts.dib;
  const std::span<const std::uint8_t> pixels = parts.pixels;
  editor_decoder::DibHeader header;
  // A height still negative is a top-down file that could not be turned: its rows are not all there.
  if (!editor_decoder::ParseDibHeader(dib, header) || header.width <= 0 || header.height <= 0) return std::nullopt;
  const int height = header.height;
  // Uncompressed 24-bit pixels already have the frame's byte order and only need their rows turned
  // and unpadded.
  if (header.bitCount == 24 && header.compression == editor_decoder::kDibRgb) {
    return FromBottomUpDib24(pixels, header.width, height);
  }
  if (editor_decoder::IsDirectDib(header)) {
    editor_decoder::GreyImage grey;
    if (editor_decoder::ReadDibGrey(header, dib, pixels, grey) != editor_decoder::DecodeOk) return std::nullopt;
    return FromGrey(grey);
  }
  // Whatever is neither plain 24-bit nor direct is converted to a 24-bit DIB first, which is still
  // bottom-up and so goes through the same row copy.
  editor_decoder::Dib24 converted;
  if (editor_decoder::ConvertDibTo24(header, dib, pixels, converted) != editor_decoder::DecodeOk) return std::nullopt;
  return FromBottomUpDib24(std::span(converted.pixels.get(), converted.byteCount), header.width, height);
}

std::optional<ScanFrame> ReadJpeg(const std::string& path, std::string& error) {
  image_files::RgbImage rgb;
  const image_files::ReadStatus status = image_files::JpegReadRgb(path, rgb, kMaxFramePixels).status;
  if (status != image_files::ReadStatus::kOk) {
    error = status == image_files::ReadStatus::kTooLarge   ? "image too large"
            : status == image_files::ReadStatus::kNoMemory ? "not enough memory"
                                                           : "not a readable JPEG file";
    return std::nullopt;
  }
  ScanFrame frame{std::vector<std::uint8_t>(static_cast<std::size_t>(rgb.width) * rgb.height * 3), rgb.width,
                  rgb.height};
  for (std::size_t i = 0; i < static_cast<std::size_t>(rgb.width) * rgb.height; ++i) {
    // Swaps the first and third bytes, as the reader gives red first and the frame holds blue
    // first.
    frame.bgr[3 * i] = rgb.pixels[3 * i + 2];
    frame.bgr[3 * i + 1] = rgb.pixels[3 * i + 1];
    frame.bgr[3 * i + 2] = rgb.pixels[3 * i];
  }
  frame.reduction = rgb.reduction;
  return frame;
}

std::optional<ScanFrame> ReadPng(const std::string& path, std::string& error) {
  image_files::GreyImage grey;
  // Unlike the JPEG reader, this one is not given the frame's pixel cap; the picture is reduced to
  // it in a separate step below, which has its own error.
  if (const image_files::ReadStatus status = image_files::PngReadGrey(path, grey).status;
      status != image_files::ReadStatus::kOk) {
    error = status == image_files::ReadStatus::kTooLarge || status == image_files::ReadStatus::kNoMemory
                ? "image too large"
                : "not a readable PNG file";
    return std::nullopt;
  }
  if (!image_files::ReduceGreyToFit(grey, kMaxFramePixels)) {
    error = "not enough memory";
    return std::nullopt;
  }
  return FromGrey(grey);
}

// Takes the top left pixel of each factor x factor block, without averaging. For a 640 x 480 image
// the factor is 4, so frame pixel (10, 5) comes from image pixel (40, 20). The caller must make
// sure that the factor is exact on both sides, or the reads miss part of the image or leave it.
ScanFrame Subsample(const ScanFrame& image, int factor) {
  ScanFrame frame{std::vector<std::uint8_t>(kCameraFrameWidth * kCameraFrameHeight * 3), kCameraFrameWidth,
                  kCameraFrameHeight};
  for (int y = 0; y < kCameraFrameHeight; ++y) {
    for (int x = 0; x < kCameraFrameWidth; ++x) {
      const std::size_t from =
          (static_cast<std::size_t>(y) * factor * image.width + static_cast<std::size_t>(x) * factor) * 3;
      std::memcpy(&frame.bgr[(static_cast<std::size_t>(y) * kCameraFrameWidth + x) * 3], &image.bgr[from], 3);
    }
  }
  return frame;
}

// Share of source cell [i, i + 1) inside [from, to).
double Overlap(int i, double from, double to) {
  // For cell 2 and the range [1.5, 2.25) this is 2.25 - 2 = 0.25; a cell outside the range would
  // come out negative and is held at 0.
  return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i)));
}

ScanFrame AreaAverage(const ScanFrame& image) {
  // The larger ratio makes both sides fit: 1000 x 500 gives max(6.25, 4.17) = 6.25, so the picture
  // becomes 160 x 80 with 20 light rows above and below. An image smaller than the frame has a
  // scale below 1 and is enlarged.
  const double scale = std::max(double(image.width) / kCameraFrameWidth, double(image.height) / kCameraFrameHeight);
  // The lower bound matters for very long, thin images: a side of 3 at scale 12.5 rounds to 0,
  // which would divide by zero below.
  const int fitWidth = std::clamp(static_cast<int>(std::lround(image.width / scale)), 1, kCameraFrameWidth);
  const int fitHeight = std::clamp(static_cast<int>(std::lround(image.height / scale)), 1, kCameraFrameHeight);
  const int left = (kCameraFrameWidth - fitWidth) / 2;
  const int top = (kCameraFrameHeight - fitHeight) / 2;
  ScanFrame frame{std::vector<std::uint8_t>(kCameraFrameWidth * kCameraFrameHeight * 3, kPadLight), kCameraFrameWidth,
                  kCameraFrameHeight};
  // Taken from the rounded sizes rather than from `scale`, so that the fitted pixels together
  // cover the whole image exactly.
  const double stepX = double(image.width) / fitWidth;
  const double stepY = double(image.height) / fitHeight;
  for (int y = 0; y < fitHeight; ++y) {
    const double y0 = y * stepY, y1 = (y + 1) * stepY;
    for (int x = 0; x < fitWidth; ++x) {
      const double x0 = x * stepX, x1 = (x + 1) * stepX;
      double sum[3] = {0, 0, 0};
      double weight = 0;
      // Visits each source row that the range touches. With a step of 6.25, row 1 covers 6.25 to
      // 12.5, so rows 6 to 12 count, the first with weight 0.75 and the last with 0.5. The bound
      // by the image height stops a y1 rounded slightly upwards from reading past the last row.
      for (int sy = static_cast<int>(y0); sy < std::min(image.height, static_cast<int>(std::ceil(y1))); ++sy) {
        const double wy = Overlap(sy, y0, y1);
        for (int sx = static_cast<int>(x0); sx < std::min(image.width, static_cast<int>(std::ceil(x1))); ++sx) {
          const double w = wy * Overlap(sx, x0, x1);
          const std::uint8_t* p = &image.bgr[(static_cast<std::size_t>(sy) * image.width + sx) * 3];
          for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
          weight += w;
        }
      }
      // Shifted by the margins; pixels outside the fitted area keep the light fill.
      std::uint8_t* out = &frame.bgr[(static_cast<std::size_t>(top + y) * kCameraFrameWidth + left + x) * 3];
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(std::lround(weight > 0 ? sum[c] / weight : kPadLight));
    }
  }
  return frame;
}

}  // namespace

std::optional<ScanFrame> ReadScanFrame(const std::string& path, std::string& error) {
  // A short prefix is enough to tell the format; the chosen reader opens the file again by its
  // path.
  const platform::FileInput start = platform::ReadRegularFilePrefix(path, image_files::kImageSignatureBytes);
  if (start.status != platform::FileInputStatus::kOk) {
    error = "cannot read '" + path + "': " + start.reason;
    return std::nullopt;
  }
  std::optional<ScanFrame> frame;
  switch (image_files::FormatOfSignature(image_files::BytesOf(start.bytes))) {
    case image_files::ImageFormat::kBmp: frame = ReadBmp(path, error); break;
    case image_files::ImageFormat::kJpeg: frame = ReadJpeg(path, error); break;
    case image_files::ImageFormat::kPng: frame = ReadPng(path, error); break;
    // GIF, WebP and TIFF end here as well, though ReadPicture takes them.
    default: error = "not a BMP, PNG or JPEG file"; break;
  }
  return frame;
}

ScanFrame ReduceToCameraFrame(const ScanFrame& image) {
  // Both sides need the same whole factor: 640 x 480 gives 4 and 4 and is subsampled, while 320 x
  // 480 gives 2 and 4 and is averaged, which keeps its proportions. An image already of the
  // camera's size has factor 1 and is copied unchanged.
  const bool integerFactor = image.width % kCameraFrameWidth == 0 && image.height % kCameraFrameHeight == 0 &&
                             image.width / kCameraFrameWidth == image.height / kCameraFrameHeight;
  if (integerFactor) return Subsample(image, image.width / kCameraFrameWidth);
  return AreaAverage(image);
}

}  // namespace glyph_cli
