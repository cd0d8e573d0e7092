/*
 * Draws the toolbar images and the window icon from character grids compiled into the program, so
 * no image files are loaded. Toolbar grids are copied pixel for pixel through a small palette,
 * while the icon's pattern is scaled to the requested size and overlaid with a pen stroke.
 * Compile-time checks on row lengths let the drawing loops index the grids without checking
 * bounds.
 */
#include "editor/qt/toolbar_icons.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <string_view>

namespace editor_qt {
namespace {

// One character per pixel: '.' transparent, k black, w white, g grey, d dark grey, y yellow,
// b blue, r red.
using Grid = std::array<std::string_view, kButtonImageHeight>;

// Any character not listed falls to the default and becomes fully transparent, so a mistyped
// letter in a grid shows as a hole and not as a build error.
QRgb PaletteColour(char c) {
  switch (c) {
    case 'k': return qRgb(0, 0, 0);
    case 'w': return qRgb(255, 255, 255);
    case 'g': return qRgb(192, 192, 192);
    case 'd': return qRgb(128, 128, 128);
    case 'y': return qRgb(255, 224, 96);
    case 'b': return qRgb(0, 64, 160);
    case 'r': return qRgb(200, 32, 32);
    default: return qRgba(0, 0, 0, 0);
  }
}

// clang-format off
constexpr Grid kNew = {
    "................",
    "...kkkkkkk......",
    "...kwwwwwkk.....",
    "...kwwwwwkwk....",
    "...kwwwwwkkkk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
};
// clang-format on

// clang-format off
constexpr Grid kOpen = {
    "................",
    ".........kkk....",
    "........k...k.k.",
    ".............kk.",
    ".kkk........kkk.",
    "kyyykkkkkkk.....",
    "kywywywywyk.....",
    "kwywykkkkkkkkkk.",
    "kywykyyyyyyyyyk.",
    "kwykyyyyyyyyyk..",
    "kykyyyyyyyyyk...",
    "kkyyyyyyyyyk....",
    "kkkkkkkkkkk.....",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr Grid kSave = {
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kbkwwwwwwwwkbk.",
    ".kbkwwwwwwwwkkk.",
    ".kbkwwwwwwwwkbk.",
    ".kbkwwwwwwwwkbk.",
    ".kbbkkkkkkkkbbk.",
    ".kbbbbbbbbbbbbk.",
    ".kbbkkkkkkkkbbk.",
    ".kbbkggkwwwkbbk.",
    ".kbbkggkwwwkbbk.",
    ".kbbkggkwwwkbbk.",
    "..kkkkkkkkkkkkk.",
    "................",
    "................",
};
// clang-format on

// A monitor showing a small symbol with its three finder corners.
// clang-format off
constexpr Grid kScreenRead = {
    "................",
    "kkkkkkkkkkkkkkk.",
    "kdddddddddddddk.",
    "kdwwwwwwwwwwwdk.",
    "kdwkkkwkwkkkwdk.",
    "kdwkwkwwwkwkwdk.",
    "kdwkkkwkwkkkwdk.",
    "kdwwwwkwkwwwwdk.",
    "kdwkkkwwkwkwwdk.",
    "kdwkwkwkwwkkwdk.",
    "kdwkkkwwkwkwwdk.",
    "kdddddddddddddk.",
    "kkkkkkkkkkkkkkk.",
    ".....kkkkk......",
    "...kkkkkkkkk....",
};
// clang-format on

// clang-format off
constexpr Grid kCut = {
    "................",
    "....k.....k.....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......kkk.......",
    ".......k........",
    "......rkr.......",
    "....rrr.rrr.....",
    "...r..r.r..r....",
    "...r..r.r..r....",
    "...r..r.r..r....",
    "....rr...rr.....",
    "................",
};
// clang-format on

// clang-format off
constexpr Grid kCopy = {
    "kkkkkk..........",
    "kwwwwkk.........",
    "kwkkwkwk........",
    "kwwwwkkkk.......",
    "kwkkkkkkkkkk....",
    "kwwwwkwwwwwkk...",
    "kwkkkkwkkkwkwk..",
    "kwwwwkwwwwwkkkk.",
    "kwkkkkwkkkkkkwk.",
    "kwwwwkwwwwwwwwk.",
    "kkkkkkwkkkkkkwk.",
    ".....kwwwwwwwwk.",
    ".....kwkkkkkkwk.",
    ".....kwwwwwwwwk.",
    ".....kkkkkkkkkk.",
};
// clang-format on

// clang-format off
constexpr Grid kPaste = {
    "....kkkkkk......",
    ".kkkkwwwwkkkk...",
    ".kyykkkkkkyyk...",
    ".kyyyyyyyyyyk...",
    ".kyyyykkkkkkkk..",
    ".kyyyykwwwwwkwk.",
    ".kyyyykwkkkwkkkk",
    ".kyyyykwwwwwwwwk",
    ".kyyyykwkkkkkkwk",
    ".kyyyykwwwwwwwwk",
    ".kyyyykwkkkkkkwk",
    ".kyyyykwwwwwwwwk",
    ".kkkkkkwkkkkkkwk",
    "......kwwwwwwwwk",
    "......kkkkkkkkkk",
};
// clang-format on

// clang-format off
constexpr Grid kAbout = {
    "................",
    ".....kkkkkk.....",
    "...kkbbbbbbkk...",
    "..kbbbwwwwbbbk..",
    "..kbbwwbbwwbbk..",
    ".kbbbbbbbwwbbbk.",
    ".kbbbbbbwwbbbbk.",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    "..kbbbbbbbbbbk..",
    "..kbbbbwwbbbbk..",
    "...kkbbwwbbkk...",
    ".....kkkkkk.....",
    "................",
    "................",
};
// clang-format on

consteval bool AllRowsFull(const Grid& grid) {
  // A short row would let FromGrid read past its end. A grid with too few rows fails as well,
  // because the missing array elements are empty views of size 0.
  for (std::string_view row : grid) {
    if (row.size() != kButtonImageWidth) return false;
  }
  return true;
}
// A new grid has to be added to this list by hand, or its rows go unchecked.
static_assert(AllRowsFull(kNew) && AllRowsFull(kOpen) && AllRowsFull(kSave) && AllRowsFull(kScreenRead) &&
              AllRowsFull(kCut) && AllRowsFull(kCopy) && AllRowsFull(kPaste) && AllRowsFull(kAbout));

// The format needs an alpha channel, because '.' is written as a transparent pixel. All pixels are
// set in the loops, so the image needs no fill beforehand.
QImage FromGrid(const Grid& grid) {
  QImage image(kButtonImageWidth, kButtonImageHeight, QImage::Format_ARGB32);
  for (int y = 0; y < kButtonImageHeight; ++y) {
    for (int x = 0; x < kButtonImageWidth; ++x) {
      // The row comes first in the grid and the column second, the reverse of setPixel's x, y
      // order.
      image.setPixel(x, y, PaletteColour(grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    }
  }
  return image;
}

// A version-1-sized pattern of our own (21 modules), finder corners in place.
// clang-format off
constexpr std::array<std::string_view, 21> kIconSymbol = {
    "kkkkkkk.k..k..kkkkkkk",
    "k.....k..kk.k.k.....k",
    "k.kkk.k.k.kk..k.kkk.k",
    "k.kkk.k..k.kk.k.kkk.k",
    "k.kkk.k.kk..k.k.kkk.k",
    "k.....k.k.k...k.....k",
    "kkkkkkk.k.k.k.kkkkkkk",
    "........kk.k.........",
    "k.kk.kkk..kk.k.kk.k.k",
    ".k..k..kk..k.kk..k.k.",
    "kk.k.kk.k.k.kk.k..kk.",
    ".kk..k.k.kk..k..kk..k",
    "k..kk.kk.k.k.kk.k.k.k",
    "........k.kk.k..k.k..",
    "kkkkkkk..k..kk.kk..kk",
    "k.....k.kk.k..k...k..",
    "k.kkk.k..k.kk.k.kk.k.",
    "k.kkk.k.k.kk..kk..kk.",
    "k.kkk.k..kk.k..k.k..k",
    "k.....k.k..k.kk..kk.k",
    "kkkkkkk.kk.k..k.k.k.k",
};
// clang-format on

static_assert(std::all_of(kIconSymbol.begin(), kIconSymbol.end(),
                          [](std::string_view row) { return row.size() == kIconSymbol.size(); }));

// Draws the icon afresh for one side length. The white fill supplies both the light modules and
// the margin, so only dark modules are painted. The pen stroke comes last, because it has to cover
// the modules beneath it.
QImage IconImage(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const int modules = static_cast<int>(kIconSymbol.size()) + 2;  // one light module around
  // A fraction of a pixel is kept: 21 + 2 gives 23 modules, so a side of 48 makes each about 2.09
  // pixels wide and a side of 16 about 0.70. Rounding to whole pixels here would make the pattern
  // overflow or fall short of the image.
  const qreal module = static_cast<qreal>(side) / modules;
  for (int y = 0; y < static_cast<int>(kIconSymbol.size()); ++y) {
    for (int x = 0; x < static_cast<int>(kIconSymbol[0].size()); ++x) {
      if (kIconSymbol[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != 'k') continue;
      // Adding 1 skips the light margin. At side 48 the first column starts near 2.09 and the last
      // ends near 45.9, which leaves the same margin on the right. Antialiasing is still off here,
      // so modules are filled in solid black without grey edges.
      painter.fillRect(QRectF((x + 1) * module, (y + 1) * module, module, module), Qt::black);
    }
  }
  // The pen across the lower right corner says "editor".
  painter.setRenderHint(QPainter::Antialiasing);
  // The width follows the side: 2, 4 and 6 pixels at 16, 32 and 48. The round cap reaches half
  // that width beyond each end point, so at 48 the end at 45.6 extends to 48.6 and is clipped by
  // the image edge.
  painter.setPen(QPen(QColor(255, 128, 0), side / 8.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(side * 0.55, side * 0.95), QPointF(side * 0.95, side * 0.55));
  return image;
}

}  // namespace

// Each call builds a new image. A command added to the toolbar needs its own case here, or it gets
// the null image.
QImage ToolbarImage(CommandId id) {
  switch (id) {
    case kCmdNew: return FromGrid(kNew);
    case kCmdOpen: return FromGrid(kOpen);
    case kCmdSave: return FromGrid(kSave);
    case kCmdScreenRead: return FromGrid(kScreenRead);
    case kCmdCut: return FromGrid(kCut);
    case kCmdCopy: return FromGrid(kCopy);
    case kCmdPaste: return FromGrid(kPaste);
    case kCmdAbout: return FromGrid(kAbout);
    default: return {};
  }
}

QIcon ApplicationIcon() {
  QIcon icon;
  // Each size is drawn from the pattern itself, not scaled from another. QPixmap needs a running
  // QGuiApplication, so this cannot be called before the application object exists.
  for (int side : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(IconImage(side)));
  return icon;
}

}  // namespace editor_qt
