#pragma once
// A label that acts as a link: orange while the mouse is over it, dark blue otherwise, the hand
// cursor over it, and activated only by a press and a release both over it.

#include <QLabel>

namespace editor_qt {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

  bool hovered() const { return hovered_; }
  QColor TextColour() const;

 signals:
  void Activated();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetHovered(bool hovered);
  bool IsOver(const QPointF& position) const;

  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace editor_qt
