#pragma once
// The main window's client area: the logo at (22, 5), the newest camera preview at the position
// the window's size gives, and the red aiming marks over it.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <mutex>
#include <span>

namespace reader_qt {

class ReaderView : public QWidget {
  Q_OBJECT

 public:
  explicit ReaderView(QWidget* parent = nullptr);

  // The earlier build draws no aiming marks and its logo after the preview.
  void SetAimingMarks(bool shown) { aimingMarks_ = shown; }
  void SetLogoOverPreview(bool over) { logoOverPreview_ = over; }

  // From the camera's thread: keeps a copy of the preview (blue, green, red, rows top down) and
  // asks for a repaint on the window's thread.
  void SetPreview(std::span<const std::uint8_t> preview, int width, int height);
  // Where the preview goes, in this widget's coordinates.
  void SetPreviewOrigin(QPoint origin);

  // A line under the preview (the end of the source); empty: none.
  void SetNotice(const QString& notice);
  QString notice() const { return notice_; }

  QImage preview() const;
  QPoint previewOrigin() const { return origin_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap logo_;
  QPoint origin_;
  QString notice_;
  bool aimingMarks_ = true;
  bool logoOverPreview_ = false;
  mutable std::mutex mutex_;
  QImage preview_;
};

}  // namespace reader_qt
