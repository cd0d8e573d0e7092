/*
 * Builds image files in memory as byte strings: JPEG files through libjpeg, PNG and BMP files
 * field by field. The JPEG makers return whole files, which two editing functions then change by
 * searching for markers, without decoding. PNG rows are packed by zlib before a shared helper adds
 * each chunk's length and checksum. The PNG and BMP makers take the claimed size and the amount of
 * stored data separately, so the two can disagree.
 */
#include "support/hostile_images.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace test_support {
namespace {

void PutBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

// The length counts only the data, while the checksum also covers the four type letters, so type
// and data are joined before crc32 runs.
void PutPngChunk(std::string& out, const char* type, const std::string& data) {
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  PutBe32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// compressBound gives the largest size the packed bytes can take; compress2 then sets size to what
// it used, and the resize drops the rest.
std::string Deflated(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

}  // namespace

std::string GreyRowsJpeg(std::span<const std::uint8_t> grey, int width, int height, int components, int quality,
                         bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates the memory itself. buffer and size are final only after
  // jpeg_finish_compress, and freeing is left to this function.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  // The defaults depend on in_color_space, so that comes first; quality and progression come
  // after, or the defaults would overwrite them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* in = &grey[static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width)];
    // With 3 components, samples 0 to 2 all read in[0] and samples 3 to 5 read in[1].
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = in[i / static_cast<std::size_t>(components)];
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string file(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return file;
}

std::string UniformJpeg(int width, int height, bool progressive) {
  const std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 200);
  return GreyRowsJpeg(grey, width, height, 1, 75, progressive);
}

// Patches the first baseline (C0) or progressive (C2) frame marker. Marker, length and precision
// fill 5 bytes, so the height sits at i + 5 and the width at i + 7, high byte first: 300 becomes
// 01 2C. A file without such a marker comes back unchanged.
std::string WithJpegSize(std::string jpeg, int width, int height) {
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width);
      break;
    }
  }
  return jpeg;
}

std::string WithLastScanRepeated(const std::string& jpeg, int times) {
  // Entropy-coded data stuffs every 0xFF with a zero byte, so FF DA only ever starts a scan.
  const std::size_t scan = jpeg.rfind("\xFF\xDA");
  const std::size_t end = jpeg.rfind("\xFF\xD9");
  if (scan == std::string::npos || end == std::string::npos || end < scan) return jpeg;
  std::string out = jpeg.substr(0, end);
  for (int i = 0; i < times; ++i) out += jpeg.substr(scan, end - scan);
  return out + jpeg.substr(end);
}

std::string WhitePng(int width, int height, int storedRows) {
  std::string file = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutBe32(header, static_cast<std::uint32_t>(width));
  PutBe32(header, static_cast<std::uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflate, no filter, no interlace
  PutPngChunk(file, "IHDR", header);
  std::string row(static_cast<std::size_t>(width) + 1, '\xFF');
  row[0] = '\0';  // filter type None
  std::string raw;
  for (int y = 0; y < storedRows; ++y) raw += row;
  PutPngChunk(file, "IDAT", Deflated(raw));
  PutPngChunk(file, "IEND", "");
  return file;
}

std::string Bmp24(int width, int height, std::size_t pixelBytes) {
  std::string file = "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // pixels written below.
  PutLe(file, static_cast<std::uint32_t>(54 + pixelBytes), 4);
  PutLe(file, 0, 4);
  PutLe(file, 54, 4);
  PutLe(file, 40, 4);
  PutLe(file, static_cast<std::uint32_t>(width), 4);
  PutLe(file, static_cast<std::uint32_t>(height), 4);
  PutLe(file, 1, 2);
  PutLe(file, 24, 2);
  for (int i = 0; i < 6; ++i) PutLe(file, 0, 4);
  return file + std::string(pixelBytes, '\0');
}

}  // namespace test_support
