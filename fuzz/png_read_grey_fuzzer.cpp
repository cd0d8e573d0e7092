// PngReadGrey alone: the PNG reader of the command line on arbitrary file contents.

#include <cstddef>
#include <cstdint>

#include "editor_decoder/png_reader.h"
#include "fuzz/fuzz_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFileInput file(data, size);
  if (!file.ok()) return 0;
  editor_decoder::GreyImage grey;
  editor_decoder::PngReadGrey(file.path(), grey);
  return 0;
}
