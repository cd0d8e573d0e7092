// DecodeBilevelImage on arbitrary pictures: the first two bytes give the width (1 to 512), every
// further bit one pixel, row after row (1 dark).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor_decoder/qr_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int width = 1 + ((data[0] | (data[1] << 8)) % 512);
  const std::size_t bits = (size - 2) * 8;
  const int height = static_cast<int>(bits / static_cast<std::size_t>(width));
  if (height == 0) return 0;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = (data[2 + i / 8] >> (7 - i % 8)) & 1;
  const auto decoder = std::make_unique<editor_decoder::CQrDecoder>();
  decoder->DecodeBilevelImage(image, width, height);
  return 0;
}
