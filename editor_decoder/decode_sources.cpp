/*
 * Takes a picture file from its path to decoded text. DecodeImageFile picks a route by extension:
 * JPEG and PNG files are first turned into a GreyImage and go through DecodeGrey, while a BMP file
 * is split into its parts and handed to DecodeDib without a grey image being made here. Reader
 * statuses are folded into the smaller set of DecodeResult codes, and the optional ImageRead
 * carries the finer status and reason alongside, so that the failure message can name a cause.
 */
#include "editor_decoder/decode_sources.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "editor_decoder/decode_messages.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "image_files/bmp_file.h"
#include "image_files/grey_reduction.h"
#include "image_files/image_format.h"
#include "image_files/jpeg_reader.h"
#include "image_files/png_reader.h"

namespace editor_decoder {
namespace {

// False when the grey image cannot be allocated.
bool GreyFromRgb(const image_files::RgbImage& rgb, GreyImage& grey) {
  const std::size_t count = static_cast<std::size_t>(rgb.width) * static_cast<std::size_t>(rgb.height);
  grey.pixels = AllocateImage(count);
  if (!grey.pixels) return false;
  grey.width = rgb.width;
  grey.height = rgb.height;
  grey.reduction = rgb.reduction;
  const std::uint8_t* in = rgb.pixels.get();
  for (std::size_t i = 0; i < count; ++i, in += 3) {
    const std::uint8_t g = GreyOf(in[0], in[1], in[2]);
    grey.pixels[i] = g;
    // Widens the range already held in grey and never resets it, so the caller must pass a freshly
    // constructed GreyImage; a reused one would keep the extremes of its previous picture.
    grey.darkest = std::min<int>(grey.darkest, g);
    grey.lightest = std::max<int>(grey.lightest, g);
  }
  return true;
}

}  // namespace

DecodeResult DecodeResultOf(image_files::ReadStatus status) {
  switch (status) {
    case image_files::ReadStatus::kOk: return DecodeOk;
    case image_files::ReadStatus::kCannotOpen:
    case image_files::ReadStatus::kCannotRead: return DecodeFileError;
    case image_files::ReadStatus::kBadFormat: return DecodeBadFormat;
    case image_files::ReadStatus::kBadContent: return DecodeBadContent;
    // Both share one code, so the caller can tell them apart only by the ImageRead, whose
    // kTooLarge status makes DecodeFailureDetail add the pixel cap text.
    case image_files::ReadStatus::kTooLarge:
    case image_files::ReadStatus::kNoMemory: return DecodeNoMemory;
  }
  // Reached only by a value outside the enumerators above, as each case returns.
  return DecodeBadContent;
}

DecodeResult DecodeBmpFile(const std::string& path, std::string& text, image_files::ImageRead* read) {
  std::string bytes;
  const image_files::ImageRead file = image_files::ReadBmpFile(path, bytes);
  // Copied before the status is tested, so the caller has the reason on failure too.
  if (read != nullptr) *read = file;
  if (!file.ok()) return DecodeResultOf(file.status);
  image_files::BmpFileParts parts;
  if (const auto split = image_files::SplitBmpFile(image_files::BytesOf(bytes), parts);
      split != image_files::ReadStatus::kOk) {
    // The read itself succeeded, so the status stored above is still ok; replacing it keeps it in
    // agreement with the returned code.
    if (read != nullptr) read->status = split;
    return DecodeResultOf(split);
  }
  return DecodeDib(parts.dib, parts.pixels, text);
}

DecodeResult ReadJpegGrey(const std::string& path, GreyImage& grey, image_files::ImageRead* read) {
  image_files::RgbImage rgb;
  const image_files::ImageRead file = image_files::JpegReadRgb(path, rgb, kMaxDecodedPixels);
  if (read != nullptr) *read = file;
  if (!file.ok()) return DecodeResultOf(file.status);
  return GreyFromRgb(rgb, grey) ? DecodeOk : DecodeNoMemory;
}

DecodeResult ReadPngGrey(const std::string& path, GreyImage& grey, image_files::ImageRead* read) {
  const image_files::ImageRead file = image_files::PngReadGrey(path, grey);
  if (read != nullptr) *read = file;
  if (!file.ok()) return DecodeResultOf(file.status);
  // The cap is applied after reading here, whereas the JPEG reader is given it up front.
  return image_files::ReduceGreyToFit(grey, kMaxDecodedPixels) ? DecodeOk : DecodeNoMemory;
}

DecodeResult DecodeGrey(const GreyImage& grey, std::string& text) {
  const std::size_t count = static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height);
  // The fourth argument is the middle of the picture's grey range: extremes of 20 and 220 give
  // 120.
  return DecodeGreyImage(std::span<const std::uint8_t>(grey.pixels.get(), count), grey.width, grey.height,
                         (grey.darkest + grey.lightest) / 2, false, text);
}

DecodeResult DecodeJpegFile(const std::string& path, std::string& text, image_files::ImageRead* read) {
  GreyImage grey;
  if (const DecodeResult code = ReadJpegGrey(path, grey, read); code != DecodeOk) return code;
  return DecodeGrey(grey, text);
}

DecodeResult DecodePngFile(const std::string& path, std::string& text, image_files::ImageRead* read) {
  GreyImage grey;
  if (const DecodeResult code = ReadPngGrey(path, grey, read); code != DecodeOk) return code;
  return DecodeGrey(grey, text);
}

DecodeResult DecodeFileByExtension(const std::string& path, std::string_view extension, std::string& text,
                                   image_files::ImageRead* read) {
  switch (image_files::ReadFormatOfExtension(extension)) {
    case image_files::ImageFormat::kJpeg: return DecodeJpegFile(path, text, read);
    case image_files::ImageFormat::kPng: return DecodePngFile(path, text, read);
    // Any other format value, not just BMP, ends up here, and the BMP reader's status then decides
    // the result.
    default: return DecodeBmpFile(path, text, read);
  }
}

bool DecodeImageFile(const std::string& path, std::string_view extension, DecodeOutcome& outcome) {
  std::string text;
  image_files::ImageRead read;
  const DecodeResult code = DecodeFileByExtension(path, extension, text, &read);
  // A false result can therefore also come from RecognizeContent after a successful decode, in
  // which case ShowFailure is not called here.
  if (code == DecodeOk) return outcome.RecognizeContent(text);
  outcome.ShowFailure(DecodeMessageFor(code), DecodeFailureDetail(path, read));
  return false;
}

}  // namespace editor_decoder
