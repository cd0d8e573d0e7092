/*
 * Takes one thing from a drop, a bitmap before a file, and brings every bitmap into one shape: a
 * DIB plus the offset and count of its pixel bytes. A BMP file is split, a packed DIB is measured
 * from its own header, and any other picture is rewritten as a BMP file in memory and then split
 * as well. DragEnter and Drop use the same two lookups, so they agree on what is acceptable.
 * Decoding is a separate, later step.
 */
#include "editor/qt/drop_target.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <algorithm>

#include "editor/qt/symbol_image.h"
#include "editor_decoder/qr_decoder.h"
#include "image_files/bmp_file.h"
#include "image_files/dib_header.h"
#include "image_files/little_endian.h"

namespace editor_qt {
namespace {

using image_files::ReadLe16;
using image_files::ReadLe32;

constexpr auto kFileHeaderSize = static_cast<qsizetype>(image_files::kBmpFileHeaderSize);
constexpr qsizetype kSizeImageField = 20;  // biSizeImage
constexpr qsizetype kColourMasksSize = 12;

// A view, not a copy: it holds only while the byte array lives and is not changed.
std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// The clipboard layout: the pixels its header promises, as far as the block holds them.
DroppedBitmap PackedDib(QByteArray dib) {
  DroppedBitmap bitmap;
  const qsizetype offset = PackedDibPixelOffset(BytesOf(dib));
  if (offset >= 0 && offset <= dib.size()) {
    // An offset that is not negative means that a full 40-byte header is there, so this field can
    // be read.
    const std::uint32_t promised = ReadLe32(BytesOf(dib), kSizeImageField);
    bitmap.pixelOffset = offset;
    // With a block of 1000 bytes, an offset of 40 and 2000 bytes promised, the count is 960.
    bitmap.pixelCount = static_cast<qsizetype>(std::min<std::int64_t>(promised, dib.size() - offset));
  }
  // Moved last, since the lines above still read from `dib`.
  bitmap.dib = std::move(dib);
  return bitmap;
}

// A BMP file: the pixels from bfOffBits to its end, as the file reader takes them. A file the
// splitter refuses keeps its DIB without pixels, for the decoder to say what is wrong.
DroppedBitmap BmpFile(const QByteArray& file) {
  DroppedBitmap bitmap;
  image_files::BmpFileParts parts;
  const image_files::ReadStatus split = image_files::SplitBmpFile(BytesOf(file), parts);
  if (file.size() < kFileHeaderSize + image_files::kInfoHeaderSize) return bitmap;
  bitmap.dib = file.mid(kFileHeaderSize);
  if (split == image_files::ReadStatus::kOk) {
    // The splitter counts from the start of the file, while `dib` begins after the 14-byte file
    // header: offset 54 becomes 40.
    bitmap.pixelOffset = static_cast<qsizetype>(parts.pixelOffset) - kFileHeaderSize;
    bitmap.pixelCount = static_cast<qsizetype>(parts.pixels.size());
  }
  return bitmap;
}

// A packed DIB starts with its header size, little-endian. The letters "BM" there would mean a
// size of at least 19778, so a 40-byte header is not mistaken for a file.
bool IsBmpFile(const QByteArray& bytes) { return bytes.startsWith("BM"); }

// Any other picture goes through Qt into a 24-bit bitmap.
DroppedBitmap ConvertedImage(const QByteArray& encoded) {
  const QImage image = QImage::fromData(encoded);
  // A picture Qt cannot read gives an empty bitmap; Drop still reports it as kBitmap.
  if (image.isNull()) return {};
  QByteArray file;
  QBuffer buffer(&file);
  buffer.open(QIODevice::WriteOnly);
  if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return {};
  return BmpFile(file);
}

bool IsConvertibleImageType(const QString& format) {
  return format.startsWith(QLatin1String("image/")) && QImageReader::supportedMimeTypes().contains(format.toLatin1());
}

// "image/bmp" goes first because it needs no conversion; after it, the first readable type in the
// order of the source counts. An empty result means no bitmap.
QString BitmapFormat(const QMimeData& data) {
  if (data.hasFormat(QLatin1String(kBmpMimeType))) return QLatin1String(kBmpMimeType);
  for (const QString& format : data.formats()) {
    if (IsConvertibleImageType(format)) return format;
  }
  return {};
}

// Web addresses in the list are passed over, so a local file is found even behind them.
QString FirstLocalFile(const QMimeData& data) {
  if (!data.hasUrls()) return {};
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

std::span<const std::uint8_t> DroppedBitmap::header() const { return BytesOf(dib); }

std::span<const std::uint8_t> DroppedBitmap::pixels() const {
  // subspan does not check its arguments; offset and count must stay within `dib`. The default
  // zeros give an empty span.
  return header().subspan(static_cast<std::size_t>(pixelOffset), static_cast<std::size_t>(pixelCount));
}

bool CDropTarget::DragEnter(const QMimeData& data) const {
  return !BitmapFormat(data).isEmpty() || !FirstLocalFile(data).isEmpty();
}

DroppedData CDropTarget::Drop(const QMimeData& data) const {
  DroppedData dropped;
  if (const QString format = BitmapFormat(data); !format.isEmpty()) {
    const QByteArray bytes = data.data(format);
    dropped.kind = DroppedData::Kind::kBitmap;
    if (format != QLatin1String(kBmpMimeType)) {
      dropped.bitmap = ConvertedImage(bytes);
    } else {
      dropped.bitmap = IsBmpFile(bytes) ? BmpFile(bytes) : PackedDib(bytes);
    }
    return dropped;
  }
  if (const QString file = FirstLocalFile(data); !file.isEmpty()) {
    const QByteArray path = QFile::encodeName(file);
    dropped.kind = DroppedData::Kind::kFile;
    dropped.path.assign(path.constData(), static_cast<std::size_t>(path.size()));
  }
  return dropped;
}

// A 40-byte header with 8 bits per pixel and no colour count gives 40 + (4 << 8) = 1064; with a
// count of 16 it gives 40 + 64 = 104; with 24 bits and no count, 40. The result may lie beyond the
// block, which PackedDib checks.
qsizetype PackedDibPixelOffset(std::span<const std::uint8_t> dib) {
  if (dib.size() < static_cast<std::size_t>(image_files::kInfoHeaderSize)) return -1;
  const std::uint32_t headerSize = ReadLe32(dib, 0);
  const int bitCount = ReadLe16(dib, 14);
  const std::uint32_t compression = ReadLe32(dib, 16);
  const std::uint32_t coloursUsed = ReadLe32(dib, 32);
  // 64 bits, because four times a large colour count does not fit in 32.
  std::int64_t offset = headerSize;
  if (coloursUsed != 0) {
    offset += std::int64_t{4} * coloursUsed;
  } else if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
    offset += std::int64_t{4} << bitCount;
  }
  // The masks stand after a plain 40-byte header; later header versions hold them inside.
  if (compression == image_files::kDibBitFields && headerSize == image_files::kInfoHeaderSize) {
    offset += kColourMasksSize;
  }
  return static_cast<qsizetype>(offset);
}

editor_decoder::DecodeResult DecodeDroppedBitmap(const DroppedBitmap& bitmap, std::string& text) {
  return editor_decoder::DecodeDib(bitmap.header(), bitmap.pixels(), text);
}

}  // namespace editor_qt
