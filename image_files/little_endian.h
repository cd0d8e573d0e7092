/*
 * Values are built and split with shifts, so the result depends on neither the host's byte order
 * nor alignment; the caller makes sure that the two or four bytes exist.
 */
#pragma once
// Little-endian fields of the BMP and DIB headers, read and written.

#include <cstddef>
#include <cstdint>
#include <span>

namespace image_files {

inline std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

inline void PutLe16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(std::uint8_t* out, std::uint32_t value) {
  // PutLe16 keeps only the low 16 bits, so 0x12345678 is stored as 78 56, then 34 12.
  PutLe16(out, value);
  PutLe16(out + 2, value >> 16);
}

}  // namespace image_files
