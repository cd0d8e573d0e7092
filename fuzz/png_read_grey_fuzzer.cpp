// PngReadGrey alone: the PNG reader of the command line on arbitrary file contents.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_file_input.h"
#include "image_files/png_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFileInput file(data, size);
  if (!file.ok()) return 0;
  image_files::GreyImage grey;
  image_files::PngReadGrey(file.path(), grey);
  return 0;
}
