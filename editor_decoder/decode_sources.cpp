/*
 * Turns an image file into the text of the symbol it shows. JPEG and PNG files become a grey image
 * first and meet in DecodeGrey, while a BMP file is split and its DIB goes to DecodeDib. The first
 * step that fails ends the work, and its result code travels up unchanged. DecodeImageFile sits on
 * top and turns the final code into a single call on the outcome object, with either the text or a
 * message.
 */
#include "editor_decoder/decode_sources.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>

#include "editor_decoder/bmp_file.h"
#include "editor_decoder/decode_messages.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/jpeg_reader.h"
#include "editor_decoder/png_reader.h"
#include "editor_decoder/qr_decoder.h"

namespace editor_decoder {
namespace {

DecodeResult DecodeGrey(const GreyImage& grey, std::string& text) {
  const std::size_t count = static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.height);
  // The threshold starts halfway between the extremes: greys from 20 to 220 give 120. The span
  // trusts width and height, so the pixel buffer must hold their full product.
  return DecodeGreyImage(std::span<const std::uint8_t>(grey.pixels.get(), count), grey.width, grey.height,
                         (grey.darkest + grey.lightest) / 2, false, text);
}

// False when the grey image cannot be allocated.
bool GreyFromRgb(const RgbImage& rgb, GreyImage& grey) {
  const std::size_t count = static_cast<std::size_t>(rgb.width) * static_cast<std::size_t>(rgb.height);
  grey.pixels = AllocateImage(count);
  if (!grey.pixels) return false;
  grey.width = rgb.width;
  grey.height = rgb.height;
  const std::uint8_t* in = rgb.pixels.get();
  for (std::size_t i = 0; i < count; ++i, in += 3) {
    const std::uint8_t g = GreyOf(in[0], in[1], in[2]);
    grey.pixels[i] = g;
    // The range only widens, so it is right only if the caller passes a fresh GreyImage, whose
    // range starts inverted at 255 and 0.
    grey.darkest = std::min<int>(grey.darkest, g);
    grey.lightest = std::max<int>(grey.lightest, g);
  }
  return true;
}

DecodeResult JpegFailureCode(JpegReadStatus status) {
  switch (status) {
    case JpegReadStatus::kOk: return DecodeOk;
    case JpegReadStatus::kCannotOpen:
    case JpegReadStatus::kCannotRead: return DecodeFileError;
    case JpegReadStatus::kBadData: return DecodeBadContent;
    case JpegReadStatus::kUnsupportedComponents: return DecodeBadFormat;
    case JpegReadStatus::kTooLarge:
    case JpegReadStatus::kNoMemory: return DecodeNoMemory;
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return DecodeBadContent;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower is undefined for negative values other than EOF, which a plain char above 0x7F can
    // be, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

DecodeResult DecodeBmpFile(const std::string& path, std::string& text) {
  std::string bytes;
  if (const DecodeResult code = ReadBmpFile(path, bytes); code != DecodeOk) return code;
  BmpFileParts parts;
  if (const DecodeResult code = SplitBmpFile(BytesOf(bytes), parts); code != DecodeOk) return code;
  return DecodeDib(parts.dib, parts.pixels, text);
}

DecodeResult ReadJpegGrey(const std::string& path, GreyImage& grey) {
  RgbImage rgb;
  if (const DecodeResult code = JpegFailureCode(JpegReadRgb(path, rgb)); code != DecodeOk) return code;
  return GreyFromRgb(rgb, grey) ? DecodeOk : DecodeNoMemory;
}

DecodeResult DecodeJpegFile(const std::string& path, std::string& text) {
  GreyImage grey;
  if (const DecodeResult code = ReadJpegGrey(path, grey); code != DecodeOk) return code;
  return DecodeGrey(grey, text);
}

DecodeResult DecodePngFile(const std::string& path, std::string& text) {
  GreyImage grey;
  if (const DecodeResult code = PngReadGrey(path, grey); code != DecodeOk) return code;
  return DecodeGrey(grey, text);
}

bool IsJpegExtension(std::string_view extension) {
  for (const std::string_view jpeg : {"jpg", "jpe", "jpeg", "jfif"}) {
    if (EqualsIgnoringCase(extension, jpeg)) return true;
  }
  return false;
}

bool IsPngExtension(std::string_view extension) { return EqualsIgnoringCase(extension, "png"); }

DecodeResult DecodeFileByExtension(const std::string& path, std::string_view extension, std::string& text) {
  if (IsJpegExtension(extension)) return DecodeJpegFile(path, text);
  if (IsPngExtension(extension)) return DecodePngFile(path, text);
  // An empty or unknown extension ends here as well.
  return DecodeBmpFile(path, text);
}

bool DecodeImageFile(const std::string& path, std::string_view extension, DecodeOutcome& outcome) {
  std::string text;
  const DecodeResult code = DecodeFileByExtension(path, extension, text);
  // False therefore has two meanings: a failure that was shown, or a decoded text that filled no
  // form, for which no message is shown here.
  if (code == DecodeOk) return outcome.RecognizeContent(text);
  outcome.ShowFailure(DecodeMessageFor(code));
  return false;
}

}  // namespace editor_decoder
