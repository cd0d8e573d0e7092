#pragma once
// Little-endian stores for the bitmap headers.

#include <cstdint>

namespace editor {

inline void PutLe16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(std::uint8_t* out, std::uint32_t value) {
  PutLe16(out, value);
  PutLe16(out + 2, value >> 16);
}

}  // namespace editor
