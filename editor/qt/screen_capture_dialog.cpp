/*
 * Shows a frozen picture of the screen beneath a hatch, lets the user drag a rectangle with the
 * left button, and decodes that part of the picture on release. picture_ stays unhatched, overlay_
 * holds the hatch and the mark, and shown_ is the two combined, which is all that painting draws.
 * Mouse points become picture pixels on arrival, and the mark is kept in those. The dialog is
 * accepted once decoding has been tried, even if it failed, so the caller has to look at the
 * result code.
 */
#include "editor/qt/screen_capture_dialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <array>
#include <span>

#include "editor_decoder/dib_reading.h"
#include "editor_decoder/qr_decoder.h"
#include "image_files/image_buffer.h"

namespace editor_qt {
namespace {

// The hatch: a dark diagonal every four pixels, so the frozen screen stays readable beneath it.
constexpr int kHatchSide = 8;
// clang-format off
constexpr std::array<const char*, kHatchSide> kHatchRows = {
    "#...#...",
    ".#...#..",
    "..#...#.",
    "...#...#",
    "#...#...",
    ".#...#..",
    "..#...#.",
    "...#...#",
};
// clang-format on

const QColor kMarkPenColour(96, 96, 96);

QBrush HatchBrush() {
  QImage pattern(kHatchSide, kHatchSide, QImage::Format_RGB32);
  for (int y = 0; y < kHatchSide; ++y) {
    for (int x = 0; x < kHatchSide; ++x) {
      pattern.setPixel(x, y, kHatchRows[static_cast<std::size_t>(y)][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
  }
  return QBrush(pattern);
}

// A thin cross with an open centre, so the pixel under the hot spot stays visible; a white rim
// keeps it seen on dark screens.
QCursor MakeSelectionCursor() {
  constexpr int kSide = 32;
  constexpr int kCentre = kSide / 2;
  constexpr int kGap = 3;
  QPixmap pixmap(kSide, kSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const auto drawCross = [&painter](const QColor& colour, int width) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPoint(2, kCentre), QPoint(kCentre - kGap, kCentre));
    painter.drawLine(QPoint(kCentre + kGap, kCentre), QPoint(kSide - 3, kCentre));
    painter.drawLine(QPoint(kCentre, 2), QPoint(kCentre, kCentre - kGap));
    painter.drawLine(QPoint(kCentre, kCentre + kGap), QPoint(kCentre, kSide - 3));
  };
  // The wide white cross goes first; the thin black one over it leaves one white pixel along each
  // side.
  drawCross(Qt::white, 3);
  drawCross(Qt::black, 1);
  painter.end();
  return QCursor(pixmap, kCentre, kCentre);
}

// From `start` to `end` with either corner first, as wide as the two points lie apart.
QRect NormalisedRect(QPoint start, QPoint end) {
  // The far edge is not counted: from 10, 20 to 4, 50 gives a rectangle at 4, 20 that is 6 wide
  // and 30 high. Equal points give an empty one.
  return QRect(QPoint(std::min(start.x(), end.x()), std::min(start.y(), end.y())),
               QSize(std::abs(end.x() - start.x()), std::abs(end.y() - start.y())));
}

}  // namespace

editor_decoder::DecodeResult DecodeScreenArea(const QImage& picture, const QRect& area, std::string& text) {
  const QRect clipped = area.intersected(picture.rect());
  // Nothing of the area lies on the picture, so there is nothing to copy.
  if (clipped.isEmpty()) return editor_decoder::DecodeNoSymbol;
  const QImage rgb = picture.copy(clipped).convertToFormat(QImage::Format_RGB888);
  // The clipped area is not empty, so a null image means that the copy or the conversion got no
  // memory.
  if (rgb.isNull()) return editor_decoder::DecodeNoMemory;
  const int width = rgb.width();
  const int height = rgb.height();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image_files::ImageBuffer grey = image_files::AllocateImage(count);
  if (!grey) return editor_decoder::DecodeNoMemory;
  // Each extreme starts at the opposite end of the range, so the first pixel sets both.
  int darkest = 255;
  int lightest = 0;
  for (int y = 0; y < height; ++y) {
    // Rows of the RGB image may be padded to a longer stride, so each is fetched by its own
    // address, while the grey rows follow one another without gaps.
    const uchar* in = rgb.constScanLine(y);
    std::uint8_t* out = grey.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x, in += 3) {
      const std::uint8_t g = editor_decoder::GreyOf(in[0], in[1], in[2]);
      out[x] = g;
      darkest = std::min<int>(darkest, g);
      lightest = std::max<int>(lightest, g);
    }
  }
  // The midpoint comes from the greys of this area alone, so a dim or pale part of the screen gets
  // a value of its own: 40 and 201 give 120.
  return editor_decoder::DecodeGreyImage(std::span<const std::uint8_t>(grey.get(), count), width, height,
                                         (darkest + lightest) / 2, false, text);
}

CScreenCaptureDlg::CScreenCaptureDlg(QImage picture, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(std::move(picture)),
      hatch_(HatchBrush()),
      selectionCursor_(MakeSelectionCursor()) {
  // At ratio 1 the painters address the picture by its real pixels; scaling to the widget is left
  // to PicturePoint, WidgetRect and paintEvent.
  picture_.setDevicePixelRatio(1);
  // Every paint covers the whole dialog with the frozen picture; nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setCursor(Qt::WaitCursor);
  // Over the screen the picture was taken of, whichever screen the main window is on.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
  setWindowState(Qt::WindowFullScreen);
}

QRect CScreenCaptureDlg::markedRect() const { return NormalisedRect(start_, end_); }

// Runs at the first paint. Until prepared_ is set there is no overlay to draw on, so mouse moves
// are ignored and the wait cursor stays.
void CScreenCaptureDlg::PrepareOverlay() {
  overlay_ = QImage(picture_.size(), QImage::Format_RGB32);
  QPainter painter(&overlay_);
  painter.fillRect(overlay_.rect(), hatch_);
  painter.end();
  shown_ = picture_.convertToFormat(QImage::Format_RGB32);
  Compose(shown_.rect());
  prepared_ = true;
  setCursor(selectionCursor_);
}

// Composed in an image rather than on the widget: not every paint device of a window can AND.
void CScreenCaptureDlg::Compose(const QRect& area) {
  QPainter painter(&shown_);
  // The area starts again from the plain picture, since combining with the earlier result would
  // keep old hatch lines inside a new mark.
  painter.drawImage(area.topLeft(), picture_, area);
  // White in the overlay keeps the picture's pixel and black turns it black, so the white-filled
  // mark shows the picture without its hatch.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.drawImage(area.topLeft(), overlay_, area);
}

// At a device pixel ratio of 1.5, the widget point 100, 50 is the picture pixel 150, 75.
QPoint CScreenCaptureDlg::PicturePoint(const QPointF& widgetPoint) const {
  return (widgetPoint * devicePixelRatioF()).toPoint();
}

// Rounds outwards and adds a unit on each side, so that no strip is left stale at a fractional
// edge. At ratio 2, picture pixels from 5 to 15 span 2.5 to 7.5, which becomes 2 to 8 and then 1
// to 9.
QRect CScreenCaptureDlg::WidgetRect(const QRect& pictureRect) const {
  const qreal ratio = devicePixelRatioF();
  return QRectF(QPointF(pictureRect.topLeft()) / ratio, QSizeF(pictureRect.size()) / ratio)
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

void CScreenCaptureDlg::paintEvent(QPaintEvent* event) {
  if (!prepared_) PrepareOverlay();
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, Qt::black);  // beyond the picture, if the screen has grown since
  // Dividing by the ratio puts one picture pixel on one device pixel. The whole image is passed,
  // but painting is clipped to the region being updated.
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(shown_.size()) / devicePixelRatioF()), shown_);
}

void CScreenCaptureDlg::RedrawMark(const QRect& previous) {
  const QRect marked = markedRect();
  QPainter painter(&overlay_);
  // The old mark is erased before the new one is drawn, as they usually overlap. The brush is
  // anchored to the image and not to the rectangle, so the new hatch joins the lines around it.
  painter.fillRect(previous, hatch_);
  if (!marked.isEmpty()) {
    painter.setPen(QPen(kMarkPenColour, 1, Qt::DotLine));
    painter.setBrush(Qt::white);
    painter.drawRect(marked.adjusted(0, 0, -1, -1));  // the outline lies inside the marked pixels
  }
  painter.end();
  // The old area is included so that a shrinking mark is cleared on screen too; the clip is for
  // drags that leave the picture.
  const QRect changed = previous.united(marked).intersected(shown_.rect());
  Compose(changed);
  update(WidgetRect(changed));
}

void CScreenCaptureDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  marking_ = true;
  start_ = end_ = PicturePoint(event->position());
}

void CScreenCaptureDlg::mouseMoveEvent(QMouseEvent* event) {
  if (!marking_ || !prepared_) return;
  const QRect previous = markedRect();
  end_ = PicturePoint(event->position());
  RedrawMark(previous);
}

void CScreenCaptureDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !marking_) return;
  marking_ = false;
  end_ = PicturePoint(event->position());
  const QRect marked = markedRect();
  // A mark too small on either side closes the dialog as cancelled, with no decoding and the
  // stored result untouched.
  if (marked.width() < kMinCaptureSide || marked.height() < kMinCaptureSide) {
    reject();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Decoding reads picture_, not shown_, so neither hatch nor outline gets into the symbol.
  resultCode_ = DecodeScreenArea(picture_, marked, text_);
  QApplication::restoreOverrideCursor();
  accept();
}

}  // namespace editor_qt
