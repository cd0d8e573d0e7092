#include "tools/glyph/decode_top_down_bmp.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "editor_decoder/byte_order.h"
#include "editor_decoder/decode_sources.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/qr_decoder.h"

namespace glyph_cli {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kBitsOffsetField = 10;
constexpr std::size_t kHeightField = kFileHeaderSize + 8;  // biHeight

bool StoredTopDown(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::uint8_t head[kHeightField + 4] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  return static_cast<std::int32_t>(editor_decoder::ReadLe32(head, kHeightField)) < 0;
}

// Turns the rows of a top-down file over in place and makes its height positive; false when the
// headers or the rows are not all there.
bool FlipToBottomUp(std::vector<std::uint8_t>& file) {
  const std::span<const std::uint8_t> bytes(file);
  if (bytes.size() < kFileHeaderSize + editor_decoder::kInfoHeaderSize) return false;
  editor_decoder::DibHeader header;
  if (!editor_decoder::ParseDibHeader(bytes.subspan(kFileHeaderSize), header) || header.width <= 0) return false;
  if (header.compression != editor_decoder::kDibRgb && header.compression != editor_decoder::kDibBitFields) return false;
  const std::uint32_t bitsOffset = editor_decoder::ReadLe32(bytes, kBitsOffsetField);
  if (bitsOffset > bytes.size()) return false;
  const std::int64_t rows = -std::int64_t{header.height};
  const std::int64_t rowSize = editor_decoder::DibRowSize(header.width, header.bitCount);
  if (rowSize <= 0 || !editor_decoder::PixelRowsPresent(rowSize, rows, bytes.size() - bitsOffset)) return false;
  const auto stride = static_cast<std::size_t>(rowSize);
  std::uint8_t* pixels = file.data() + bitsOffset;
  for (std::int64_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels + static_cast<std::size_t>(top) * stride, pixels + static_cast<std::size_t>(top + 1) * stride,
                     pixels + static_cast<std::size_t>(bottom) * stride);
  }
  const auto height = static_cast<std::uint32_t>(rows);
  for (std::size_t i = 0; i < 4; ++i) file[kHeightField + i] = static_cast<std::uint8_t>(height >> (8 * i));
  return true;
}

// The file's bytes with a top-down DIB turned bottom-up: DecodeOk, or the code of a file that
// cannot be read or is no BMP file.
editor_decoder::DecodeResult ReadBottomUpFile(const std::string& path, std::vector<std::uint8_t>& file) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return editor_decoder::DecodeFileError;
  file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return editor_decoder::DecodeFileError;
  if (file.size() < kFileHeaderSize + editor_decoder::kInfoHeaderSize) return editor_decoder::DecodeBadContent;
  if (editor_decoder::ReadLe16(file, 0) != 0x4D42) return editor_decoder::DecodeBadFormat;  // "BM"
  if (editor_decoder::ReadLe32(file, kBitsOffsetField) > file.size()) return editor_decoder::DecodeBadContent;
  if (static_cast<std::int32_t>(editor_decoder::ReadLe32(file, kHeightField)) < 0) FlipToBottomUp(file);
  return editor_decoder::DecodeOk;
}

}  // namespace

editor_decoder::DecodeResult ReadBmpAnyRowOrderGrey(const std::string& path, editor_decoder::GreyImage& grey, bool& singleThreshold) {
  std::vector<std::uint8_t> file;
  if (const editor_decoder::DecodeResult code = ReadBottomUpFile(path, file); code != editor_decoder::DecodeOk) return code;
  const std::span<const std::uint8_t> bytes(file);
  return editor_decoder::ReadDibAsGrey(bytes.subspan(kFileHeaderSize),
                                       bytes.subspan(editor_decoder::ReadLe32(bytes, kBitsOffsetField)), grey,
                                       singleThreshold);
}

editor_decoder::DecodeResult DecodeBmpAnyRowOrder(const std::string& path, std::string& text) {
  if (!StoredTopDown(path)) return editor_decoder::DecodeBmpFile(path, text);
  std::vector<std::uint8_t> file;
  if (const editor_decoder::DecodeResult code = ReadBottomUpFile(path, file); code != editor_decoder::DecodeOk) return code;
  const std::span<const std::uint8_t> bytes(file);
  return editor_decoder::DecodeDib(bytes.subspan(kFileHeaderSize), bytes.subspan(editor_decoder::ReadLe32(bytes, kBitsOffsetField)),
                                   text);
}

}  // namespace glyph_cli
