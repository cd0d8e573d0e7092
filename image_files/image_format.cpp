/*
 * Tells image formats apart in two independent ways. Leading bytes are compared with a table of
 * signatures, the first match deciding; extensions are compared without regard to case, with BMP
 * as the fallback. Only the signature route can answer kUnknown.
 */
#include "image_files/image_format.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/file_input.h"

namespace image_files {
namespace {

// The bytes are a string_view with its own length because the TIFF signatures contain a zero byte,
// which would end a plain C string early.
struct Signature {
  ImageFormat format;
  std::string_view bytes;  // '?' stands for any byte (it starts no signature's field)
};

using namespace std::string_view_literals;

// clang-format off
constexpr std::array<Signature, 8> kSignatures{{
    {ImageFormat::kBmp, "BM"sv},
    {ImageFormat::kJpeg, "\xFF\xD8"sv},
    {ImageFormat::kPng, "\x89PNG\r\n\x1A\n"sv},
    {ImageFormat::kGif, "GIF87a"sv},
    {ImageFormat::kGif, "GIF89a"sv},
    {ImageFormat::kWebp, "RIFF????WEBP"sv},
    {ImageFormat::kTiff, "II*\0"sv},
    {ImageFormat::kTiff, "MM\0*"sv},
}};
// clang-format on

bool Matches(std::string_view signature, std::span<const std::uint8_t> head) {
  // A head cut short matches only the signatures that fit in it, and the loop below never reads
  // past its end.
  if (head.size() < signature.size()) return false;
  for (std::size_t i = 0; i < signature.size(); ++i) {
    // Without the cast, a byte such as 0xFF would be negative where char is signed and never equal
    // the unsigned head byte.
    if (signature[i] != '?' && static_cast<std::uint8_t>(signature[i]) != head[i]) return false;
  }
  return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Ranges of different lengths are unequal, so "jpg" does not match "jpeg". The casts matter
  // because std::tolower is undefined for negative values other than EOF.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool EqualsAnyIgnoringCase(std::string_view extension, std::initializer_list<std::string_view> names) {
  return std::ranges::any_of(names, [&](std::string_view name) { return EqualsIgnoringCase(extension, name); });
}

}  // namespace

ImageFormat FormatOfSignature(std::span<const std::uint8_t> head) {
  for (const Signature& signature : kSignatures) {
    if (Matches(signature.bytes, head)) return signature.format;
  }
  return ImageFormat::kUnknown;
}

ImageFormat FormatOfFile(const std::string& path) {
  const platform::FileInput head = platform::ReadRegularFilePrefix(path, kImageSignatureBytes);
  if (head.status != platform::FileInputStatus::kOk) return ImageFormat::kUnknown;
  return FormatOfSignature(std::span(reinterpret_cast<const std::uint8_t*>(head.bytes.data()), head.bytes.size()));
}

bool IsJpegExtension(std::string_view extension) {
  return EqualsAnyIgnoringCase(extension, {"jpg", "jpe", "jpeg", "jfif"});
}

bool IsPngExtension(std::string_view extension) { return EqualsIgnoringCase(extension, "png"); }

ImageFormat ReadFormatOfExtension(std::string_view extension) {
  if (IsJpegExtension(extension)) return ImageFormat::kJpeg;
  if (IsPngExtension(extension)) return ImageFormat::kPng;
  return ImageFormat::kBmp;
}

ImageFormat SaveFormatOfExtension(std::string_view extension) {
  // The list is spelled out because IsJpegExtension accepts more: calling it here would change
  // what "jpe" and "jfif" are saved as.
  if (EqualsAnyIgnoringCase(extension, {"jpg", "jpeg"})) return ImageFormat::kJpeg;
  if (IsPngExtension(extension)) return ImageFormat::kPng;
  return ImageFormat::kBmp;
}

}  // namespace image_files
