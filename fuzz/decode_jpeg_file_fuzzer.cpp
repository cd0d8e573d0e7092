// DecodeJpegFile on arbitrary file contents: any result code is fine, a crash, a leak or a read
// outside the file is not.

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor_decoder/decode_sources.h"
#include "fuzz/fuzz_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFileInput file(data, size);
  if (!file.ok()) return 0;
  std::string text;
  editor_decoder::DecodeJpegFile(file.path(), text);
  return 0;
}
