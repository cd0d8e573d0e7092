// JpegReadRgb alone, without the decoder behind it, so that the reader and its error manager see
// many more inputs per second than through DecodeJpegFile.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_file_input.h"
#include "image_files/jpeg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFileInput file(data, size);
  if (!file.ok()) return 0;
  image_files::RgbImage image;
  image_files::JpegReadRgb(file.path(), image);
  return 0;
}
