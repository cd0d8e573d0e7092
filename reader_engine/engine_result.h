#pragma once
// What a decoder hands to the result classifier: a raw type code and up to five NUL-terminated
// byte strings. The strings live in the engine's work area; the spans are laid out afresh at
// every call, so an EngineResult is only meaningful during and right after that call.

#include <cstddef>
#include <cstdint>
#include <span>

namespace reader_engine {

inline constexpr std::size_t kEngineTextSize = 2048;
inline constexpr int kEngineTextCount = 5;

using EngineText = std::span<char, kEngineTextSize>;

struct EngineResult {
  std::uint32_t rawType;
  EngineText text1;
  EngineText text2;
  EngineText text3;
  EngineText text4;
  EngineText text5;
};

}  // namespace reader_engine
