#pragma once
// The screen capture: a frozen, hatched picture of the whole screen on which the user marks the
// rectangle that holds a symbol. Letting go of the mouse decodes the rectangle and closes.

#include <QCursor>
#include <QDialog>
#include <QImage>

#include <string>

#include "editor_decoder/decode_result.h"

namespace editor_qt {

// A smaller rectangle closes the capture without decoding.
inline constexpr int kMinCaptureSide = 20;

// Decodes `area` (picture pixels) of `picture` as a grey image. A decoder result code; on DecodeOk
// `text` holds the Shift_JIS text. A grey image that cannot be had gives DecodeNoMemory.
editor_decoder::DecodeResult DecodeScreenArea(const QImage& picture, const QRect& area, std::string& text);

class CScreenCaptureDlg : public QDialog {
  Q_OBJECT

 public:
  // `picture` is what the screen showed before the dialog opened, in device pixels.
  explicit CScreenCaptureDlg(QImage picture, QWidget* parent = nullptr);

  // DecodeOk with no text when nothing was decoded (Escape, a small rectangle); otherwise the
  // decoder's code.
  editor_decoder::DecodeResult resultCode() const { return resultCode_; }
  const std::string& text() const { return text_; }

  // The rectangle marked so far, in picture pixels.
  QRect markedRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PrepareOverlay();
  void Compose(const QRect& area);
  void RedrawMark(const QRect& previous);
  QPoint PicturePoint(const QPointF& widgetPoint) const;
  QRect WidgetRect(const QRect& pictureRect) const;

  QImage picture_;
  QImage overlay_;  // ANDed over the picture: the hatch, and the marked rectangle left clear
  QImage shown_;    // the picture with the overlay ANDed over it
  QBrush hatch_;
  QCursor selectionCursor_;
  bool prepared_ = false;
  bool marking_ = false;
  QPoint start_;
  QPoint end_;
  editor_decoder::DecodeResult resultCode_ = editor_decoder::DecodeOk;
  std::string text_;
};

}  // namespace editor_qt
