#pragma once
// BMP files: the 14-byte file header ("BM", bfOffBits) in front of a DIB. One splitter for every
// reader of BMP bytes, the bounded read of a BMP file that takes only the bytes its headers call
// for, and the file header the writers put in front of their DIB.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "image_files/image_limits.h"
#include "image_files/read_status.h"

namespace image_files {

inline constexpr std::size_t kBmpFileHeaderSize = 14;  // BITMAPFILEHEADER; the DIB follows it

// No file of kMaxImagePixels pixels at 32 bits needs more, whatever lies between its headers
// and its pixels; nor does any other image file within the pixel cap.
inline constexpr std::size_t kMaxBmpFileBytes = 64 * 1024 + static_cast<std::size_t>(kMaxImagePixels) * 4;

struct BmpFileParts {
  std::span<const std::uint8_t> dib;     // from the BITMAPINFOHEADER to the end of the file
  std::span<const std::uint8_t> pixels;  // from bfOffBits to the end of the file
  std::size_t pixelOffset = 0;           // bfOffBits
};

// kOk; kBadContent when the bytes are too short for the file header and a BITMAPINFOHEADER, or
// bfOffBits points into those headers or past the end; kBadFormat when they do not start
// with "BM".
ReadStatus SplitBmpFile(std::span<const std::uint8_t> bytes, BmpFileParts& parts);

// The bytes of a BMP file up to the end of the pixels its headers describe, read into memory
// (never mapped: a file that shrinks meanwhile is only shorter). kOk; kCannotOpen or
// kCannotRead when it is not a regular file or cannot be read; kTooLarge when its header claims
// more than kMaxImagePixels pixels; kNoMemory when the bytes cannot be held. The headers are
// checked by SplitBmpFile.
ImageRead ReadBmpFile(const std::string& path, std::string& bytes);

// "BM", the file's size, two reserved zeros and bfOffBits, into the first kBmpFileHeaderSize
// bytes of `out`.
void PutBmpFileHeader(std::uint8_t* out, std::uint32_t fileSize, std::uint32_t pixelOffset);

std::span<const std::uint8_t> BytesOf(const std::string& bytes);

}  // namespace image_files
