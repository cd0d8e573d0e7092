#pragma once
// Which format an image file is in: by its first bytes, as viewers tell them apart (a PNG saved
// under a .bmp name is still a PNG), or by its extension, as the editor always has.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace image_files {

// GIF, WebP and TIFF are read by the command line only, by their signatures.
enum class ImageFormat { kUnknown, kBmp, kJpeg, kPng, kGif, kWebp, kTiff };

// Enough leading bytes for every signature below.
inline constexpr std::size_t kImageSignatureBytes = 12;

// The format whose signature `head` starts with ("BM", FF D8, the PNG signature, "GIF8",
// "RIFF" and "WEBP" in bytes 8 to 11, "II*\0" or "MM\0*").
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
