/*
 * Turns arrow clicks, and Up and Down keys caught by an event filter on the buddy, into calls of
 * Step, which reads the number afresh from the buddy's text, so no second copy of it can go stale.
 */
#include "editor/qt/up_down_control.h"

#include <QKeyEvent>

#include <algorithm>

namespace editor_qt {

UpDownControl::UpDownControl(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      minimum_(minimum),
      maximum_(maximum),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  buddy_->installEventFilter(this);
}

void UpDownControl::Step(int steps) {
  bool ok = false;
  const int shown = buddy_->text().toInt(&ok);
  // Text that is no int, empty text included, counts as the minimum: in a range of 1 to 20 an up
  // step then shows 2. A typed 50 is first cut to 20, so a down step shows 19.
  const int current = ok ? std::clamp(shown, minimum_, maximum_) : minimum_;
  const int next = std::clamp(current + steps, minimum_, maximum_);
  buddy_->setText(QString::number(next));
  buddy_->selectAll();
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent* /*event*/) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
  down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace editor_qt
