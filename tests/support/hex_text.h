#pragma once
// Bytes as lower-case hexadecimal, two digits each, for result lines that two builds compare.

#include <cstdio>
#include <string>
#include <string_view>

namespace test_support {

inline std::string HexText(std::string_view bytes) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  char digits[3];
  for (const char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    hex += digits;
  }
  return hex;
}

}  // namespace test_support
