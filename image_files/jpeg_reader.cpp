#include "image_files/jpeg_reader.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "image_files/image_limits.h"
#include "image_files/jpeg_error.h"
#include "platform/file_input.h"

namespace image_files {
namespace {

// Every 8 x 8 block of a component costs at least one bit of entropy-coded data (its DC
// difference), so a file needs at least pixels / 512 bytes. One holding half of that is not a
// JPEG of the size it claims, and is refused before its pixels are allocated.
constexpr std::int64_t kMaxPixelsPerFileByte = 1024;

// The library calls this between its passes; past the scan limit it fails the read.
void InstallScanLimit(jpeg_decompress_struct& info, jpeg_progress_mgr& limit) {
  limit.progress_monitor = [](j_common_ptr common) {
    if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > kMaxProgressiveScans) {
      (*common->err->error_exit)(common);
    }
  };
  info.progress = &limit;
}

// Greyscale stays one component; everything libjpeg can turn into RGB becomes RGB. CMYK and
// YCCK cannot be, and are left as they are to be refused.
void ChooseOutputColourSpace(jpeg_decompress_struct& info) {
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE: info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: break;
    default: info.out_color_space = JCS_RGB; break;
  }
}

// Reduces the output in the decompressor, by the largest of libjpeg's scales num/8 that brings
// it within `maxPixels`: far cheaper than decoding every pixel and averaging them after.
void ScaleToFit(jpeg_decompress_struct& info, std::int64_t maxPixels) {
  info.scale_denom = 8;
  for (info.scale_num = 8; info.scale_num > 1; --info.scale_num) {
    jpeg_calc_output_dimensions(&info);
    if (std::int64_t{info.output_width} * info.output_height <= maxPixels) return;
  }
  jpeg_calc_output_dimensions(&info);
}

// Copies one output row into the RGB image: three components unchanged, one component spread
// over red, green and blue.
void CopyRow(const JSAMPLE* row, int components, std::uint8_t* out, int width) {
  if (components == 3) {
    std::memcpy(out, row, static_cast<std::size_t>(width) * 3);
    return;
  }
  for (int x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = row[x];
}

// Runs the decompressor over an open file. Only trivially destructible locals live here, since
// a library error jumps back to the setjmp below.
ReadStatus Decompress(std::FILE* file, std::int64_t fileSize, std::int64_t maxPixels, RgbImage& image) {
  jpeg_decompress_struct info;
  JpegErrorManager errors;
  jpeg_progress_mgr scanLimit{};
  info.err = InstallJpegErrorManager(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    image = RgbImage{};
    return std::ferror(file) ? ReadStatus::kCannotRead : ReadStatus::kBadContent;
  }
  jpeg_create_decompress(&info);
  InstallScanLimit(info, scanLimit);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  ChooseOutputColourSpace(info);
  jpeg_calc_output_dimensions(&info);

  const int components = info.output_components;
  const std::int64_t pixels = std::int64_t{info.image_width} * info.image_height;
  ReadStatus status = ReadStatus::kOk;
  if (components != 1 && components != 3) {
    status = ReadStatus::kBadFormat;
  } else if (pixels > kMaxImagePixels) {
    status = ReadStatus::kTooLarge;
  } else if (pixels > fileSize * kMaxPixelsPerFileByte) {
    status = ReadStatus::kBadContent;
  } else {
    if (pixels > maxPixels) ScaleToFit(info, maxPixels);
    const std::size_t outputPixels = std::size_t{info.output_width} * info.output_height;
    // Not zero-filled: every row is written before the image is used, and a file that claims
    // a large image but ends early fails without touching the pages it never reached.
    image.pixels = ImageBuffer(new (std::nothrow) std::uint8_t[outputPixels * 3]);
    if (!image.pixels) status = ReadStatus::kNoMemory;
  }
  if (status != ReadStatus::kOk) {
    jpeg_destroy_decompress(&info);
    image = RgbImage{};
    return status;
  }

  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * static_cast<JDIMENSION>(components), 1);
  // Pixel data shorter than the header requires is bad content, as it is for a BMP file.
  while (info.output_scanline < info.output_height && !errors.dataEndedEarly) {
    if (jpeg_read_scanlines(&info, row, 1) != 1) break;
    const std::size_t rowIndex = info.output_scanline - 1;
    CopyRow(row[0], components, image.pixels.get() + rowIndex * static_cast<std::size_t>(width) * 3, width);
  }
  if (errors.dataEndedEarly) {
    jpeg_destroy_decompress(&info);
    image = RgbImage{};
    return ReadStatus::kBadContent;
  }
  image.width = width;
  image.height = static_cast<int>(info.output_height);
  image.reduction = static_cast<double>(info.scale_denom) / info.scale_num;
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return ReadStatus::kOk;
}

}  // namespace

ImageRead JpegReadRgb(const std::string& path, RgbImage& image, std::int64_t maxPixels) {
  image = RgbImage{};
  platform::FileInput failure;
  std::FILE* file = platform::OpenRegularFileStream(path, failure);
  if (file == nullptr) return {ReadStatus::kCannotOpen, failure.reason};
  struct stat info {};
  const std::int64_t size = ::fstat(::fileno(file), &info) == 0 ? std::int64_t{info.st_size} : 0;
  const ReadStatus status = Decompress(file, size, maxPixels, image);
  std::fclose(file);
  return ReadOf(status);
}

}  // namespace image_files
