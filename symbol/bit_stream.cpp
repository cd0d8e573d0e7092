#include "symbol/bit_stream.h"

namespace symbol {

int PutBits(std::span<std::uint8_t> buffer, int position, std::uint16_t value, int width) {
  const auto budget = static_cast<long long>(buffer.size()) * 8;
  if (position == kBitStreamOverflow || width < 0 || width > 16 || position + static_cast<long long>(width) > budget) {
    return kBitStreamOverflow;
  }
  // The bits land in a 24-bit window of three bytes starting at the current byte; only the bytes
  // the bits reach are touched, so the window never reads past the buffer.
  const int shift = position % 8;
  const std::uint32_t bits = static_cast<std::uint32_t>(value) & ((1u << width) - 1);
  const std::uint32_t window = bits << (24 - shift - width);
  const int bytesTouched = (shift + width + 7) / 8;
  auto byte = static_cast<std::size_t>(position / 8);
  for (int i = 0; i < bytesTouched; ++i, ++byte) {
    buffer[byte] = static_cast<std::uint8_t>(buffer[byte] | (window >> (16 - 8 * i)));
  }
  return position + width;
}

int GetBits(std::span<const std::uint8_t> buffer, int position, int width) {
  const auto budget = static_cast<long long>(buffer.size()) * 8;
  if (position < 0 || width < 0 || width > 16 || position + static_cast<long long>(width) > budget) {
    return kBitStreamOverflow;
  }
  // The same 24-bit window as PutBits, filled from the bytes the bits reach.
  const int shift = position % 8;
  const int bytesTouched = (shift + width + 7) / 8;
  std::uint32_t window = 0;
  auto byte = static_cast<std::size_t>(position / 8);
  for (int i = 0; i < bytesTouched; ++i, ++byte) window |= static_cast<std::uint32_t>(buffer[byte]) << (16 - 8 * i);
  return static_cast<int>((window >> (24 - shift - width)) & ((1u << width) - 1));
}

}  // namespace symbol
