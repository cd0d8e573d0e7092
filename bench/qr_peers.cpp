/*
 * Wraps zbar and zxing-cpp so that both read QR Codes from the same kind of grey buffer. The zbar
 * reader keeps one configured scanner and builds a temporary image around the caller's pixels for
 * each read, while the two zxing-cpp functions share one decode call and take either the text or
 * the position from its result.
 */
#include "qr_peers.h"

// zbar first: zxing-cpp's headers define macros that clash with zbar's C++ wrappers.
#include <zbar.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <algorithm>

ZbarQrReader::ZbarQrReader() : scanner_(zbar::zbar_image_scanner_create()) {
  // ZBAR_NONE addresses all symbologies, so this must come before QR Code is enabled or it would
  // switch that off again.
  zbar::zbar_image_scanner_set_config(scanner_, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner_, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
}

ZbarQrReader::~ZbarQrReader() { zbar::zbar_image_scanner_destroy(scanner_); }

std::optional<std::string> ZbarQrReader::Read(const std::uint8_t* grey, int width, int height) const {
  zbar::zbar_image_t* image = zbar::zbar_image_create();
  zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // The null cleanup handler leaves the pixels with the caller; they must stay alive until the
  // image is destroyed.
  zbar::zbar_image_set_data(image, grey, static_cast<unsigned long>(width) * static_cast<unsigned long>(height),
                            nullptr);
  std::optional<std::string> text;
  // Zero means no symbol and a negative value an error; both end as an empty result.
  if (zbar::zbar_scan_image(scanner_, image) > 0) {
    const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image);
    if (symbol != nullptr)
      text = std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
  }
  // The text has to be copied out before this, since the symbol data is not ours to keep.
  zbar::zbar_image_destroy(image);
  return text;
}

namespace {

ZXing::Result ZxingRead(const std::uint8_t* grey, int width, int height) {
  const ZXing::ImageView view(grey, width, height, ZXing::ImageFormat::Lum);
  return ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
}

}  // namespace

std::optional<std::string> ZxingReadQr(const std::uint8_t* grey, int width, int height) {
  const ZXing::Result result = ZxingRead(grey, width, height);
  if (!result.isValid()) return std::nullopt;
  return result.text();
}

std::optional<QrBox> ZxingLocateQr(const std::uint8_t* grey, int width, int height) {
  const ZXing::Result result = ZxingRead(grey, width, height);
  if (!result.isValid()) return std::nullopt;
  // The box starts inside out so that the first corner replaces the edges. In a 160-wide image,
  // corner x values 30, 90, 92 and 28 give left 28 and right 92.
  QrBox box{width, height, 0, 0};
  for (const ZXing::PointI& corner : result.position()) {
    box.left = std::min(box.left, corner.x);
    box.top = std::min(box.top, corner.y);
    box.right = std::max(box.right, corner.x);
    box.bottom = std::max(box.bottom, corner.y);
  }
  return box;
}
