#include "image_files/image_header.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image_files/dib_header.h"
#include "image_files/image_format.h"
#include "image_files/image_limits.h"

namespace image_files {
namespace {

// The file's bytes from any offset, read in pieces: a JPEG's scans are found by reading it
// through, and a header that claims much costs no more than the file holds.
class FileBytes {
 public:
  explicit FileBytes(int fd) : fd_(fd), buffer_(kPiece) {}

  // The byte at the offset, moving past it; -1 at the end of the file or after a failed read.
  int Next() {
    if ((offset_ < start_ || offset_ >= start_ + filled_) && !Fill()) return -1;
    return buffer_[static_cast<std::size_t>(offset_++ - start_)];
  }

  // Moves to the next byte of `value`, leaving it to be read; false at the end.
  bool SeekToByte(std::uint8_t value) {
    while ((offset_ >= start_ && offset_ < start_ + filled_) || Fill()) {
      const std::uint8_t* from = buffer_.data() + (offset_ - start_);
      const auto* found = static_cast<const std::uint8_t*>(
          std::memchr(from, value, static_cast<std::size_t>(start_ + filled_ - offset_)));
      if (found != nullptr) {
        offset_ += found - from;
        return true;
      }
      offset_ = start_ + filled_;
    }
    return false;
  }

  bool Read(std::uint8_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const int byte = Next();
      if (byte < 0) return false;
      out[i] = static_cast<std::uint8_t>(byte);
    }
    return true;
  }

  void SeekTo(std::int64_t offset) { offset_ = offset; }
  std::int64_t offset() const { return offset_; }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;

  bool Fill() {
    ssize_t n = 0;
    do {
      n = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(offset_));
    } while (n < 0 && errno == EINTR);
    if (n < 0) failed_ = true;
    if (n <= 0) return false;
    start_ = offset_;
    filled_ = n;
    return true;
  }

  int fd_;
  std::vector<std::uint8_t> buffer_;
  std::int64_t start_ = 0;
  std::int64_t filled_ = 0;
  std::int64_t offset_ = 0;
  bool failed_ = false;
};

// What the headers claimed so far.
struct Claims {
  std::int64_t largestPixels = 0;
  int scans = 0;
  bool picture = false;

  void Picture(std::int64_t width, std::int64_t height) {
    picture = true;
    largestPixels = std::max(largestPixels, width * height);
  }
  bool overLimits() const { return largestPixels > kMaxImagePixels || scans > kMaxProgressiveScans; }
};

std::uint32_t Field(const std::uint8_t* at, int bytes, bool bigEndian) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
    value |= std::uint32_t{at[i]} << shift;
  }
  return value;
}

std::uint32_t Be(const std::uint8_t* at, int bytes) { return Field(at, bytes, true); }
std::uint32_t Le(const std::uint8_t* at, int bytes) { return Field(at, bytes, false); }

constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;

// The next marker, past entropy-coded data, stuffed zeros and restart markers, as the
// decoder finds it; -1 at the end.
int NextJpegMarker(FileBytes& file) {
  while (file.SeekToByte(0xFF)) {
    file.Next();
    int marker = file.Next();
    while (marker == 0xFF) marker = file.Next();
    if (marker < 0) return -1;
    if (marker != 0x00 && (marker < 0xD0 || marker > 0xD7)) return marker;
  }
  return -1;
}

bool IsStartOfFrame(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Every frame header's size and every scan, to the end of the image or past the scan limit.
ReadStatus ReadJpegClaims(FileBytes& file, Claims& claims) {
  file.SeekTo(2);
  for (int marker = NextJpegMarker(file); marker >= 0 && marker != kEndOfImage && !claims.overLimits();
       marker = NextJpegMarker(file)) {
    if (marker == 0x01) continue;  // TEM stands alone
    const std::int64_t segment = file.offset();
    std::uint8_t head[7];  // length, then a frame header's precision, height and width
    if (!file.Read(head, 2)) break;
    const std::uint32_t length = Be(head, 2);
    if (length < 2) return ReadStatus::kBadContent;
    if (IsStartOfFrame(marker)) {
      if (length < 7 || !file.Read(head + 2, 5)) return ReadStatus::kBadContent;
      claims.Picture(Be(head + 5, 2), Be(head + 3, 2));
    }
    if (marker == kStartOfScan) ++claims.scans;
    file.SeekTo(segment + length);
  }
  return ReadStatus::kOk;
}

ReadStatus ReadPngClaims(FileBytes& file, Claims& claims) {
  std::uint8_t head[24];  // signature, then the first chunk's length, type, width and height
  if (!file.Read(head, sizeof head) || std::memcmp(head + 12, "IHDR", 4) != 0) return ReadStatus::kBadContent;
  claims.Picture(Be(head + 16, 4), Be(head + 20, 4));
  return ReadStatus::kOk;
}

ReadStatus ReadBmpClaims(FileBytes& file, Claims& claims) {
  constexpr std::size_t kFileHeader = 14;
  constexpr std::uint32_t kCoreHeaderSize = 12;  // BITMAPCOREHEADER: 16-bit width and height
  std::uint8_t head[kFileHeader + kInfoHeaderSize];
  if (!file.Read(head, kFileHeader + kCoreHeaderSize)) return ReadStatus::kBadContent;
  if (Le(head + kFileHeader, 4) == kCoreHeaderSize) {
    claims.Picture(Le(head + 18, 2), Le(head + 20, 2));
    return ReadStatus::kOk;
  }
  DibHeader dib;
  if (!file.Read(head + kFileHeader + kCoreHeaderSize, kInfoHeaderSize - kCoreHeaderSize) ||
      !ParseDibHeader({head + kFileHeader, static_cast<std::size_t>(kInfoHeaderSize)}, dib)) {
    return ReadStatus::kBadContent;
  }
  claims.Picture(std::abs(std::int64_t{dib.width}), std::abs(std::int64_t{dib.height}));
  return ReadStatus::kOk;
}

std::int64_t GifColourTableBytes(std::uint8_t flags) { return (flags & 0x80) != 0 ? 3 << ((flags & 7) + 1) : 0; }

void SkipGifSubBlocks(FileBytes& file) {
  for (int size = file.Next(); size > 0; size = file.Next()) file.SeekTo(file.offset() + size);
}

// The logical screen and every image in it: a frame may claim more than the screen.
ReadStatus ReadGifClaims(FileBytes& file, Claims& claims) {
  constexpr int kExtension = 0x21;
  constexpr int kImage = 0x2C;
  std::uint8_t head[13];
  if (!file.Read(head, sizeof head)) return ReadStatus::kBadContent;
  claims.Picture(Le(head + 6, 2), Le(head + 8, 2));
  file.SeekTo(file.offset() + GifColourTableBytes(head[10]));
  for (int block = file.Next(); !claims.overLimits(); block = file.Next()) {
    if (block == kExtension) {
      if (file.Next() < 0) break;
    } else if (block == kImage) {
      std::uint8_t image[9];  // left, top, width, height, flags
      if (!file.Read(image, sizeof image)) break;
      claims.Picture(Le(image + 4, 2), Le(image + 6, 2));
      file.SeekTo(file.offset() + GifColourTableBytes(image[8]) + 1);  // and the LZW code size
    } else {
      break;  // the trailer, the end, or damage where the decoder stops too
    }
    SkipGifSubBlocks(file);
  }
  return ReadStatus::kOk;
}

// The first directory's width and length, the page a decoder shows.
ReadStatus ReadTiffClaims(FileBytes& file, Claims& claims) {
  constexpr std::uint32_t kImageWidth = 256;
  constexpr std::uint32_t kImageLength = 257;
  constexpr std::uint32_t kShort = 3;
  constexpr std::uint32_t kLong = 4;
  std::uint8_t head[8];
  if (!file.Read(head, sizeof head)) return ReadStatus::kBadContent;
  const bool bigEndian = head[0] == 'M';
  file.SeekTo(Field(head + 4, 4, bigEndian));
  std::uint8_t count[2];
  if (!file.Read(count, 2)) return ReadStatus::kBadContent;
  std::int64_t sizes[2] = {0, 0};
  for (std::uint32_t i = Field(count, 2, bigEndian); i > 0; --i) {
    std::uint8_t entry[12];  // tag, type, count, value
    if (!file.Read(entry, sizeof entry)) return ReadStatus::kBadContent;
    const std::uint32_t tag = Field(entry, 2, bigEndian);
    const std::uint32_t type = Field(entry + 2, 2, bigEndian);
    if ((tag != kImageWidth && tag != kImageLength) || (type != kShort && type != kLong)) continue;
    sizes[tag - kImageWidth] = Field(entry + 8, type == kShort ? 2 : 4, bigEndian);
  }
  claims.Picture(sizes[0], sizes[1]);
  return ReadStatus::kOk;
}

// The canvas of an extended file, or the size in a lossy or lossless bitstream's header.
ReadStatus ReadWebpClaims(FileBytes& file, Claims& claims) {
  std::uint8_t head[30];
  if (!file.Read(head, sizeof head)) return ReadStatus::kBadContent;
  const std::uint8_t* chunk = head + 12;
  if (std::memcmp(chunk, "VP8X", 4) == 0) {
    claims.Picture(1 + std::int64_t{Le(head + 24, 3)}, 1 + std::int64_t{Le(head + 27, 3)});
  } else if (std::memcmp(chunk, "VP8 ", 4) == 0) {
    claims.Picture(Le(head + 26, 2) & 0x3FFF, Le(head + 28, 2) & 0x3FFF);
  } else if (std::memcmp(chunk, "VP8L", 4) == 0) {
    const std::uint32_t bits = Le(head + 21, 4);
    claims.Picture(1 + (bits & 0x3FFF), 1 + ((bits >> 14) & 0x3FFF));
  } else {
    return ReadStatus::kBadContent;
  }
  return ReadStatus::kOk;
}

using ClaimsReader = ReadStatus (*)(FileBytes&, Claims&);

struct FormatClaims {
  ImageFormat format;
  ClaimsReader read;
};

// clang-format off
constexpr FormatClaims kClaimsReaders[] = {
    {ImageFormat::kBmp, ReadBmpClaims},
    {ImageFormat::kJpeg, ReadJpegClaims},
    {ImageFormat::kPng, ReadPngClaims},
    {ImageFormat::kGif, ReadGifClaims},
    {ImageFormat::kTiff, ReadTiffClaims},
    {ImageFormat::kWebp, ReadWebpClaims},
};
// clang-format on

}  // namespace

ImageRead CheckImageHeaders(int fd) {
  FileBytes file(fd);
  std::uint8_t head[kImageSignatureBytes] = {};
  std::size_t got = 0;
  for (int byte = 0; got < sizeof head && (byte = file.Next()) >= 0;) head[got++] = static_cast<std::uint8_t>(byte);
  const ImageFormat format = FormatOfSignature({head, got});
  const auto reader = std::ranges::find(kClaimsReaders, format, &FormatClaims::format);
  if (file.failed()) return {ReadStatus::kCannotRead, std::strerror(EIO)};
  if (reader == std::end(kClaimsReaders)) return ReadOf(ReadStatus::kBadFormat);
  Claims claims;
  file.SeekTo(0);
  const ReadStatus status = reader->read(file, claims);
  if (file.failed()) return {ReadStatus::kCannotRead, std::strerror(EIO)};
  if (status != ReadStatus::kOk) return ReadOf(status);
  if (claims.largestPixels > kMaxImagePixels) return ReadOf(ReadStatus::kTooLarge);
  if (claims.scans > kMaxProgressiveScans) {
    return {ReadStatus::kBadContent, "more than " + std::to_string(kMaxProgressiveScans) + " scans"};
  }
  if (!claims.picture) return ReadOf(ReadStatus::kBadContent);
  return {};
}

}  // namespace image_files
