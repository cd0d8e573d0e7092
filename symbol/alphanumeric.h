#pragma once
// The 45-character alphanumeric set of QR Code and the values its characters carry.

#include <array>
#include <string_view>

namespace symbol {

inline constexpr std::string_view kAlphanumericCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
inline constexpr int kAlphanumericCount = 45;

namespace detail {
constexpr std::array<signed char, 256> MakeAlphanumericValues() {
  std::array<signed char, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < kAlphanumericCharacters.size(); ++i) {
    values[static_cast<unsigned char>(kAlphanumericCharacters[i])] = static_cast<signed char>(i);
  }
  return values;
}
inline constexpr std::array<signed char, 256> kAlphanumericValues = MakeAlphanumericValues();
}  // namespace detail

// Value 0 to 44 of a byte of the set; -1 for any other byte (lower-case letters included).
constexpr int AlphanumericValue(unsigned char byte) { return detail::kAlphanumericValues[byte]; }

// Character of a value 0 to 44; '\0' for any other value.
constexpr char AlphanumericCharacter(int value) {
  return value >= 0 && value < kAlphanumericCount ? kAlphanumericCharacters[static_cast<std::size_t>(value)] : '\0';
}

}  // namespace symbol
