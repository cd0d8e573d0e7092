/*
 * Builds 16- and 32-bit values byte by byte, lowest first, so host byte order and alignment don't
 * matter; callers make sure that 2 or 4 bytes exist from offset on.
 */
#pragma once
// Little-endian fields of the BMP and DIB headers.

#include <cstddef>
#include <cstdint>
#include <span>

namespace editor_decoder {

inline std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

}  // namespace editor_decoder
