#pragma once
// Telling image files apart by their first bytes rather than by their names, as viewers do:
// a PNG saved under a .bmp name is still a PNG.

#include <cstdint>
#include <span>
#include <string>

namespace glyph_cli {

enum class ImageKind { kUnknown, kBmp, kJpeg, kPng };

// Enough leading bytes for every signature below.
inline constexpr std::size_t kImageSignatureBytes = 8;

// The kind whose signature `head` starts with ("BM", FF D8, the PNG signature).
ImageKind ImageKindOf(std::span<const std::uint8_t> head);

// The kind of the file at `path` by its first bytes; kUnknown when it cannot be read.
ImageKind ImageKindOfFile(const std::string& path);

}  // namespace glyph_cli
