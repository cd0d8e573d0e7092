#pragma once
// Zero-filled pixel buffers whose allocation failure is a result, not an exception.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace editor_decoder {

using ImageBuffer = std::unique_ptr<std::uint8_t[]>;

// Empty when the memory is not there.
inline ImageBuffer AllocateImage(std::size_t bytes) {
  return ImageBuffer(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]());
}

}  // namespace editor_decoder
