#pragma once
// The screen capture: a frozen, hatched picture of the whole screen on which the user marks the
// rectangle that holds a symbol. Letting go of the mouse decodes the rectangle and closes.

#include <QCursor>
#include <QDialog>
#include <QImage>

#include <string>

namespace editor_qt {

// A smaller rectangle closes the capture without decoding.
inline constexpr int kMinCaptureSide = 20;

// Decodes `area` (picture pixels) of `picture` as a grey image. A decoder result code; on 0
// `text` holds the Shift_JIS text. A grey image that cannot be had gives DecodeNoMemory.
int DecodeScreenArea(const QImage& picture, const QRect& area, std::string& text);

class CScreenCaptureDlg : public QDialog {
  Q_OBJECT

 public:
  // `picture` is what the screen showed before the dialog opened, in device pixels.
  explicit CScreenCaptureDlg(QImage picture, QWidget* parent = nullptr);

  // 0 when nothing was decoded (Escape, a small rectangle); otherwise the decoder's code.
  int resultCode() const { return result_code_; }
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
  QPoint PicturePoint(const QPointF& widget_point) const;
  QRect WidgetRect(const QRect& picture_rect) const;

  QImage picture_;
  QImage overlay_;  // ANDed over the picture: the hatch, and the marked rectangle left clear
  QImage shown_;    // the picture with the overlay ANDed over it
  QBrush hatch_;
  QCursor selection_cursor_;
  bool prepared_ = false;
  bool marking_ = false;
  QPoint start_;
  QPoint end_;
  int result_code_ = 0;
  std::string text_;
};

}  // namespace editor_qt
