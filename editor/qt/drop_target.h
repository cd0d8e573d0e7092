#pragma once
// What the main window accepts when something is dropped onto it, and what it reads from the
// drop: a bitmap ("image/bmp" as a packed DIB or a BMP file, any other image type Qt reads) or
// else the first local file of a file list. The frame refuses drops while it is busy and hands
// the data over only after the drop has returned.

#include <QByteArray>
#include <QMimeData>

#include <cstdint>
#include <span>
#include <string>

#include "editor_decoder/decode_result.h"

namespace editor_qt {

// A dropped bitmap as a DIB: the header and colour table, and the pixel bytes its layout holds.
struct DroppedBitmap {
  QByteArray dib;  // from its BITMAPINFOHEADER on
  qsizetype pixelOffset = 0;
  qsizetype pixelCount = 0;  // never beyond the end of `dib`

  std::span<const std::uint8_t> header() const;
  std::span<const std::uint8_t> pixels() const;
};

struct DroppedData {
  enum class Kind { kNothing, kBitmap, kFile };
  Kind kind = Kind::kNothing;
  DroppedBitmap bitmap;  // kBitmap
  std::string path;      // kFile: file-system bytes
};

class CDropTarget {
 public:
  // DragEnter and DragOver: a bitmap, or a list with at least one local file.
  bool DragEnter(const QMimeData& data) const;
  // Drop: the bitmap when there is one, otherwise the first local file.
  DroppedData Drop(const QMimeData& data) const;
};

// Where the pixels of a packed DIB (clipboard layout) start: after the header and its colour
// table of biClrUsed entries, or without a count of 2, 16 or 256 entries for 1, 4 and 8 bits per
// pixel; after the three colour masks that follow a 40-byte header of a bit-field DIB; none
// otherwise. -1 when the block is too short for a header.
qsizetype PackedDibPixelOffset(std::span<const std::uint8_t> dib);

// The decoder's result code for the bitmap; on DecodeOk `text` holds the Shift_JIS text.
editor_decoder::DecodeResult DecodeDroppedBitmap(const DroppedBitmap& bitmap, std::string& text);

}  // namespace editor_qt
