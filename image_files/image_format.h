#pragma once
// Which format an image file is in: by its first bytes, as viewers tell them apart (a PNG saved
// under a .bmp name is still a PNG), or by its extension, as the editor always has.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace image_files {

enum class ImageFormat { kUnknown, kBmp, kJpeg, kPng };

// Enough leading bytes for every signature below.
inline constexpr std::size_t kImageSignatureBytes = 8;

// The format whose signature `head` starts with ("BM", FF D8, the PNG signature).
ImageFormat FormatOfSignature(std::span<const std::uint8_t> head);

// The format of the file at `path` by its first bytes; kUnknown when it cannot be read.
ImageFormat FormatOfFile(const std::string& path);

// True for the extensions read as JPEG: "jpg", "jpe", "jpeg" and "jfif", in any case.
bool IsJpegExtension(std::string_view extension);

// True for "png" in any case.
bool IsPngExtension(std::string_view extension);

// The format a file is read in by its extension (without the dot): JPEG and PNG as above, BMP
// for any other.
ImageFormat ReadFormatOfExtension(std::string_view extension);

// The format the editor saves in by the extension: JPEG for "jpg" and "jpeg" only, PNG for
// "png", in any case; BMP for any other ("jpe" and "jfif" included).
ImageFormat SaveFormatOfExtension(std::string_view extension);

}  // namespace image_files
