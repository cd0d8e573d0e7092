/*
 * Tracks the mouse in two flags and emits Activated when a left press and its release both fall
 * inside the label. hovered_ chooses the text colour, and pressed_ remembers a press that began
 * over the label. paintEvent draws the text itself, so the colour follows hovered_ without a
 * palette change.
 */
#include "editor/qt/link_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace editor_qt {
namespace {

constexpr QColor kHoverColour(255, 128, 0);
constexpr QColor kLinkColour(0, 0, 128);

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

QColor LinkLabel::TextColour() const { return hovered_ ? kHoverColour : kLinkColour; }

bool LinkLabel::IsOver(const QPointF& position) const { return rect().contains(position.toPoint()); }

void LinkLabel::SetHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  update();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
  SetHovered(true);
  QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
  SetHovered(false);
  QLabel::leaveEvent(event);
}

// While the button is held the label keeps the mouse, so leaving shows up here.
void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
  SetHovered(IsOver(event->position()));
  QLabel::mouseMoveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    SetHovered(IsOver(event->position()));
    pressed_ = hovered_;
  }
  QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (pressed_ && IsOver(event->position())) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      emit Activated();
      // Directly connected slots have run by now; repaint draws the plain colour at once, not on a
      // later pass through the event loop.
      SetHovered(false);
      repaint();
      QApplication::restoreOverrideCursor();
    }
    // Cleared after a release elsewhere too, so a later release cannot use an old press.
    pressed_ = false;
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(TextColour());
  painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

}  // namespace editor_qt
