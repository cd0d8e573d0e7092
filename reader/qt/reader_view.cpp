#include "reader/qt/reader_view.h"

#include <QMetaObject>
#include <QPainter>

#include "reader/shell/camera_preview_layout.h"

namespace reader_qt {

ReaderView::ReaderView(QWidget* parent) : QWidget(parent), logo_(QStringLiteral(":/tagsprite/logo.png")) {
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);
}

void ReaderView::SetPreview(std::span<const std::uint8_t> preview, int width, int height) {
  // A buffer too short for its stated size is dropped and the previous frame stays; 320 x 240
  // needs 230400 bytes.
  if (preview.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) return;
  {
    std::lock_guard lock(mutex_);
    if (preview_.width() != width || preview_.height() != height)
      preview_ = QImage(width, height, QImage::Format_BGR888);
    // Rows are copied singly because QImage pads each to four bytes: at width 5, 15 source bytes
    // fill a 16-byte row.
    for (int y = 0; y < height; ++y) {
      std::copy_n(preview.data() + static_cast<std::size_t>(y) * width * 3, static_cast<std::size_t>(width) * 3,
                  preview_.scanLine(y));
    }
  }
  QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void ReaderView::SetPreviewOrigin(QPoint origin) {
  origin_ = origin;
  update();
}

void ReaderView::SetNotice(const QString& notice) {
  notice_ = notice;
  update();
}

QImage ReaderView::preview() const {
  std::lock_guard lock(mutex_);
  // A deep copy, so later frames cannot change the caller's image.
  return preview_.copy();
}

void ReaderView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (!logoOverPreview_) painter.drawPixmap(reader::kLogoPosition.x, reader::kLogoPosition.y, logo_);
  {
    std::lock_guard lock(mutex_);
    if (!preview_.isNull()) painter.drawImage(origin_, preview_);
  }
  if (logoOverPreview_) painter.drawPixmap(reader::kLogoPosition.x, reader::kLogoPosition.y, logo_);
  if (!notice_.isEmpty()) {
    const int below = origin_.y() + (preview_.isNull() ? 0 : preview_.height()) + 4;
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, below, width(), height() - below), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     notice_);
  }
  if (preview_.isNull() || !aimingMarks_) return;
  painter.setPen(QPen(QColor(255, 0, 0), 1));
  const reader::ClientPoint origin{origin_.x(), origin_.y()};
  for (const reader::LineSegment& mark : reader::kAimingMarks) {
    const reader::ClientPoint from = reader::AimingMarkPoint(mark.from, origin, preview_.width(), preview_.height());
    const reader::ClientPoint to = reader::AimingMarkPoint(mark.to, origin, preview_.width(), preview_.height());
    painter.drawLine(from.x, from.y, to.x, to.y);
  }
}

}  // namespace reader_qt
