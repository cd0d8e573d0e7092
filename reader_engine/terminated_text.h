#pragma once
// Texts kept in fixed buffers with a terminator: the engines' results, the reader's record fields
// and its tables.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace reader_engine {

// The text up to its terminator, or the whole buffer when a writer left none.
template <typename Char>
constexpr std::basic_string_view<Char> TextUpToTerminator(std::span<const Char> buffer) {
  const auto end = std::find(buffer.begin(), buffer.end(), Char{});
  return {buffer.data(), static_cast<std::size_t>(end - buffer.begin())};
}

constexpr std::string_view TextOf(std::span<const char> buffer) { return TextUpToTerminator(buffer); }
constexpr std::u16string_view TextOf(std::span<const char16_t> buffer) { return TextUpToTerminator(buffer); }

}  // namespace reader_engine
