#pragma once
// Percent-encoding of bytes for URLs: each caller says which bytes its part of a URL keeps as
// they are; every other byte becomes "%HH" (upper-case hexadecimal).

#include <string>
#include <string_view>

namespace platform {

template <typename Keep>
std::string PercentEncoded(std::string_view bytes, Keep keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (keep(c)) {
      out += byte;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace platform
