#include "tools/glyph/image_signature.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace glyph_cli {
namespace {

struct Signature {
  ImageKind kind;
  std::span<const std::uint8_t> bytes;
};

constexpr std::uint8_t kBmpSignature[] = {'B', 'M'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8};
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

constexpr std::array<Signature, 3> kSignatures{{
    {ImageKind::kBmp, kBmpSignature},
    {ImageKind::kJpeg, kJpegSignature},
    {ImageKind::kPng, kPngSignature},
}};

}  // namespace

ImageKind ImageKindOf(std::span<const std::uint8_t> head) {
  for (const Signature& signature : kSignatures) {
    if (head.size() >= signature.bytes.size() && std::equal(signature.bytes.begin(), signature.bytes.end(), head.begin())) {
      return signature.kind;
    }
  }
  return ImageKind::kUnknown;
}

ImageKind ImageKindOfFile(const std::string& path) {
  // Non-blocking, so that a FIFO given as a file does not hold the command at its first bytes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ImageKind::kUnknown;
  std::array<std::uint8_t, kImageSignatureBytes> head{};
  const ssize_t got = ::read(fd, head.data(), head.size());
  ::close(fd);
  if (got <= 0) return ImageKind::kUnknown;
  return ImageKindOf(std::span(head.data(), static_cast<std::size_t>(got)));
}

}  // namespace glyph_cli
