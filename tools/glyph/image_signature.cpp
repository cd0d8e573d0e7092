/*
 * Recognises an image by comparing its first bytes with a small table of signatures. The file
 * variant reads just a prefix and hands it to the variant that works on memory.
 */
#include "tools/glyph/image_signature.h"

#include <algorithm>
#include <array>

#include "platform/file_input.h"

namespace glyph_cli {
namespace {

struct Signature {
  ImageKind kind;
  std::span<const std::uint8_t> bytes;
};

constexpr std::uint8_t kBmpSignature[] = {'B', 'M'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8};
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// clang-format off
constexpr std::array<Signature, 3> kSignatures{{
    {ImageKind::kBmp, kBmpSignature},
    {ImageKind::kJpeg, kJpegSignature},
    {ImageKind::kPng, kPngSignature},
}};
// clang-format on

}  // namespace

ImageKind ImageKindOf(std::span<const std::uint8_t> head) {
  for (const Signature& signature : kSignatures) {
    // The length test comes first, so a short or empty head is never read past its end; bytes
    // after the signature are ignored.
    if (head.size() >= signature.bytes.size() &&
        std::equal(signature.bytes.begin(), signature.bytes.end(), head.begin())) {
      return signature.kind;
    }
  }
  return ImageKind::kUnknown;
}

ImageKind ImageKindOfFile(const std::string& path) {
  const platform::FileInput head = platform::ReadRegularFilePrefix(path, kImageSignatureBytes);
  // A failed read gives the same answer as an unfamiliar signature, so callers that need the
  // reason must read the prefix themselves.
  if (head.status != platform::FileInputStatus::kOk) return ImageKind::kUnknown;
  return ImageKindOf(std::span(reinterpret_cast<const std::uint8_t*>(head.bytes.data()), head.bytes.size()));
}

}  // namespace glyph_cli
