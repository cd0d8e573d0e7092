#include "image_files/image_format.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/file_input.h"

namespace image_files {
namespace {

struct Signature {
  ImageFormat format;
  std::span<const std::uint8_t> bytes;
};

constexpr std::uint8_t kBmpSignature[] = {'B', 'M'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8};
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// clang-format off
constexpr std::array<Signature, 3> kSignatures{{
    {ImageFormat::kBmp, kBmpSignature},
    {ImageFormat::kJpeg, kJpegSignature},
    {ImageFormat::kPng, kPngSignature},
}};
// clang-format on

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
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
    if (head.size() >= signature.bytes.size() &&
        std::equal(signature.bytes.begin(), signature.bytes.end(), head.begin())) {
      return signature.format;
    }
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
  if (EqualsAnyIgnoringCase(extension, {"jpg", "jpeg"})) return ImageFormat::kJpeg;
  if (IsPngExtension(extension)) return ImageFormat::kPng;
  return ImageFormat::kBmp;
}

}  // namespace image_files
