#pragma once
// The two peer QR Code readers of the benchmarks, zbar and zxing-cpp, over a grey image (one
// byte per pixel, rows top to bottom, no padding). Each returns the decoded text as its library
// gives it (UTF-8), or nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace zbar {
struct zbar_image_scanner_s;  // zbar.h declares its C interface inside namespace zbar
}

// One zbar image scanner with only QR Code enabled, kept for many images.
class ZbarQrReader {
 public:
  ZbarQrReader();
  ~ZbarQrReader();
  ZbarQrReader(const ZbarQrReader&) = delete;
  ZbarQrReader& operator=(const ZbarQrReader&) = delete;

  std::optional<std::string> Read(const std::uint8_t* grey, int width, int height) const;

 private:
  zbar::zbar_image_scanner_s* scanner_;
};

std::optional<std::string> ZxingReadQr(const std::uint8_t* grey, int width, int height);

// Where zxing-cpp finds the symbol: the box around its four corners, in pixels.
struct QrBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
std::optional<QrBox> ZxingLocateQr(const std::uint8_t* grey, int width, int height);
