#pragma once
// The buffers the dispatcher hands to the actions, cleared at every dispatch.

#include <array>

namespace reader {

inline constexpr std::size_t kWorkBufferUnits = 1024;
inline constexpr std::size_t kCaptionUnits = 100;

struct WorkBuffers {
  std::array<char16_t, kWorkBufferUnits> w1{};  // URL, number, page
  std::array<char16_t, kWorkBufferUnits> w2{};  // title, name, message
  std::array<char16_t, kWorkBufferUnits> w3{};  // bytes being written
  std::array<char16_t, kCaptionUnits> caption{};

  void Clear() { *this = WorkBuffers{}; }
};

}  // namespace reader
