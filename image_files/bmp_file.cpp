#include "image_files/bmp_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "image_files/dib_header.h"
#include "image_files/little_endian.h"
#include "platform/file_input.h"

namespace image_files {
namespace {

constexpr std::uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr std::size_t kBitsOffsetField = 10;     // bfOffBits
constexpr std::size_t kSizeImageField = 20;      // biSizeImage, from the DIB's start

// The headers, their masks and the largest colour table fit in this much.
constexpr std::size_t kHeaderProbeSize = kBmpFileHeaderSize + 124 + 12 + 4 * 256;

struct CalledFor {
  std::size_t bytes = 0;      // up to the end of the pixels the headers describe
  bool overPixelCap = false;  // more than kMaxImagePixels pixels
};

// How many bytes the file's headers call for: up to the end of the stored rows, or of
// biSizeImage for compressed pixels; just the probe when it holds no complete headers (the
// splitter then tells what is wrong).
CalledFor BytesCalledFor(std::span<const std::uint8_t> probe) {
  if (probe.size() < kBmpFileHeaderSize || ReadLe16(probe, 0) != kBmpSignature) return {probe.size()};
  const std::span<const std::uint8_t> dib = probe.subspan(kBmpFileHeaderSize);
  DibHeader header;
  if (!ParseDibHeader(dib, header)) return {probe.size()};
  const std::int64_t width = std::abs(std::int64_t{header.width});
  const std::int64_t height = std::abs(std::int64_t{header.height});
  const bool stored = header.compression == kDibRgb || header.compression == kDibBitFields;
  // A row takes at most 2^36 bytes; rows beyond any file we would read are counted as that file.
  const std::int64_t rowSize = DibRowSize(width, std::clamp(header.bitCount, 1, 32));
  const auto largest = static_cast<std::int64_t>(kMaxBmpFileBytes);
  const std::int64_t pixelBytes = !stored ? std::int64_t{ReadLe32(dib, kSizeImageField)}
                                  : height > largest / std::max<std::int64_t>(rowSize, 1) ? largest
                                                                                          : rowSize * height;
  const std::int64_t end = std::int64_t{ReadLe32(probe, kBitsOffsetField)} + pixelBytes;
  return {static_cast<std::size_t>(std::clamp(end, static_cast<std::int64_t>(probe.size()), largest)),
          width * height > kMaxImagePixels};
}

}  // namespace

std::span<const std::uint8_t> BytesOf(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

ReadStatus SplitBmpFile(std::span<const std::uint8_t> bytes, BmpFileParts& parts) {
  parts = BmpFileParts{};
  constexpr std::size_t kHeadersSize = kBmpFileHeaderSize + kInfoHeaderSize;
  if (bytes.size() < kHeadersSize) return ReadStatus::kBadContent;
  if (ReadLe16(bytes, 0) != kBmpSignature) return ReadStatus::kBadFormat;
  const std::uint32_t bitsOffset = ReadLe32(bytes, kBitsOffsetField);
  if (bitsOffset < kHeadersSize || bitsOffset > bytes.size()) return ReadStatus::kBadContent;
  parts.dib = bytes.subspan(kBmpFileHeaderSize);
  parts.pixels = bytes.subspan(bitsOffset);
  parts.pixelOffset = bitsOffset;
  return ReadStatus::kOk;
}

void PutBmpFileHeader(std::uint8_t* out, std::uint32_t fileSize, std::uint32_t pixelOffset) {
  PutLe16(out, kBmpSignature);
  PutLe32(out + 2, fileSize);
  PutLe16(out + 6, 0);
  PutLe16(out + 8, 0);
  PutLe32(out + kBitsOffsetField, pixelOffset);
}

ImageRead ReadBmpFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  platform::FileInput failure;
  const int fd = platform::OpenRegularFile(path, failure);
  if (fd < 0) return {ReadStatus::kCannotOpen, failure.reason};
  struct stat info {};
  platform::FileInput input = ::fstat(fd, &info) == 0
                                  ? platform::ReadUpTo(fd, kHeaderProbeSize)
                                  : platform::FileInput{platform::FileInputStatus::kCannotRead, {}, {}};
  if (input.status == platform::FileInputStatus::kOk) {
    const CalledFor wanted = BytesCalledFor(BytesOf(input.bytes));
    const bool allThere = static_cast<std::size_t>(info.st_size) >= wanted.bytes;
    if (wanted.overPixelCap && allThere) {
      // Refused unread. Rows that are not all there are the decoder's bad content, so the
      // probe is handed on for it to say so.
      input.status = platform::FileInputStatus::kTooLarge;
    } else if (!wanted.overPixelCap && wanted.bytes > input.bytes.size() && input.bytes.size() == kHeaderProbeSize) {
      input = ::lseek(fd, 0, SEEK_SET) == 0 ? platform::ReadUpTo(fd, wanted.bytes)
                                            : platform::FileInput{platform::FileInputStatus::kCannotRead, {}, {}};
    }
  }
  ::close(fd);
  switch (input.status) {
    case platform::FileInputStatus::kOk: bytes = std::move(input.bytes); return {};
    case platform::FileInputStatus::kTooLarge: return ReadOf(ReadStatus::kTooLarge);
    case platform::FileInputStatus::kNoMemory: return {ReadStatus::kNoMemory, {}};
    default: return {ReadStatus::kCannotRead, input.reason};
  }
}

}  // namespace image_files
