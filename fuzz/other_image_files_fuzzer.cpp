// The GIF, WebP and TIFF readers of the command line on arbitrary file contents, each with a
// small decode size so that the reduction runs too: any result is fine, a crash, a leak or a read
// outside the input is not.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_file_input.h"
#include "image_files/other_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFileInput file(data, size);
  if (!file.ok()) return 0;
  constexpr std::int64_t kDecodedPixels = 64 * 64;
  for (const auto read : {image_files::GifReadGrey, image_files::WebpReadGrey, image_files::TiffReadGrey}) {
    image_files::GreyImage grey;
    read(file.path(), grey, kDecodedPixels);
  }
  return 0;
}
