/*
 * Turns the symbol's module grid into Qt images, one pixel per module for the screen and scaled
 * BMP data for the clipboard and drags.
 */
#include "editor/qt/symbol_image.h"

#include "editor/bmp_writer.h"

namespace editor_qt {

QImage SymbolImage(const editor::SymbolBitmap& bitmap) {
  QImage image(bitmap.side(), bitmap.side(), QImage::Format_Mono);
  // Index 0 is black and 1 is white, so a dark module is written as 0.
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < bitmap.side(); ++y) {
    for (int x = 0; x < bitmap.side(); ++x) image.setPixel(x, y, bitmap.IsDark(x, y) ? 0 : 1);
  }
  return image;
}

std::unique_ptr<QMimeData> MakeSymbolMimeData(const editor::SymbolBitmap& bitmap, int moduleSize) {
  const std::vector<std::uint8_t> file = editor::BmpFileBytes(bitmap, moduleSize);
  const QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(kBmpMimeType), bytes);
  // Parsed from the same BMP bytes, so both formats carry one picture.
  data->setImageData(QImage::fromData(bytes, "BMP"));
  return data;
}

}  // namespace editor_qt
