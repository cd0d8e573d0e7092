/*
 * Reads a BMP file and hands it on with its rows bottom-up, whichever order it was stored in.
 * ReadBmpBottomUp loads and splits the file, then FlipToBottomUp rewrites rows and height inside
 * the same string; ReadBmpAnyRowOrderGrey goes on to make a grey image of the result. The flip
 * edits file while later steps read parts, so file must stay alive and unresized as long as parts
 * is in use.
 */
#include "tools/glyph/decode_top_down_bmp.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "editor_decoder/decode_sources.h"
#include "editor_decoder/dib_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "image_files/bmp_file.h"

namespace glyph_cli {
namespace {

constexpr std::size_t kHeightField = image_files::kBmpFileHeaderSize + 8;  // biHeight

// Turns the rows of a top-down file over in place and makes its height positive; nothing when the
// file is stored bottom-up, or its rows are not all there (the decoder then says what is wrong).
void FlipToBottomUp(std::string& file, const image_files::BmpFileParts& parts) {
  editor_decoder::DibHeader header;
  if (!editor_decoder::ParseDibHeader(parts.dib, header) || header.width <= 0 || header.height >= 0) return;
  if (header.compression != editor_decoder::kDibRgb && header.compression != editor_decoder::kDibBitFields) return;
  // Widening before the negation keeps a height of -2147483648 from overflowing a 32-bit value.
  const std::int64_t rows = -std::int64_t{header.height};
  const std::int64_t rowSize = editor_decoder::DibRowSize(header.width, header.bitCount);
  if (rowSize <= 0 || !editor_decoder::PixelRowsPresent(rowSize, rows, parts.pixels.size())) return;
  const auto stride = static_cast<std::size_t>(rowSize);
  char* pixels = file.data() + parts.pixelOffset;
  // Rows are swapped in pairs from the outside in, so an odd middle row stays put: with 3 rows,
  // only 0 and 2 change places.
  for (std::int64_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels + static_cast<std::size_t>(top) * stride,
                     pixels + static_cast<std::size_t>(top + 1) * stride,
                     pixels + static_cast<std::size_t>(bottom) * stride);
  }
  const auto height = static_cast<std::uint32_t>(rows);
  // The height goes back as four bytes, lowest first: 300 rows become 2C 01 00 00.
  for (std::size_t i = 0; i < 4; ++i) file[kHeightField + i] = static_cast<char>(height >> (8 * i));
}

}  // namespace

editor_decoder::DecodeResult ReadBmpBottomUp(const std::string& path, std::string& file,
                                             image_files::BmpFileParts& parts, image_files::ImageRead* read) {
  image_files::ImageRead outcome = image_files::ReadBmpFile(path, file);
  if (outcome.ok()) outcome.status = image_files::SplitBmpFile(image_files::BytesOf(file), parts);
  // The outcome is handed over before the error return, so a caller learns the reason for a failed
  // read too.
  if (read != nullptr) *read = outcome;
  if (!outcome.ok()) return editor_decoder::DecodeResultOf(outcome.status);
  FlipToBottomUp(file, parts);
  return editor_decoder::DecodeOk;
}

editor_decoder::DecodeResult ReadBmpAnyRowOrderGrey(const std::string& path, editor_decoder::GreyImage& grey,
                                                    bool& singleThreshold, image_files::ImageRead* read) {
  std::string file;
  image_files::BmpFileParts parts;
  if (const editor_decoder::DecodeResult code = ReadBmpBottomUp(path, file, parts, read);
      code != editor_decoder::DecodeOk) {
    return code;
  }
  return editor_decoder::ReadDibAsGrey(parts.dib, parts.pixels, grey, singleThreshold);
}

}  // namespace glyph_cli
