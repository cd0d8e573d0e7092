/*
 * Lays out the two keys at opposite ends of one row and attaches a menu to the left key only when
 * leftMenu is first called.
 */
#include "reader/qt/soft_key_bar.h"

#include <QHBoxLayout>

namespace reader_qt {

SoftKeyBar::SoftKeyBar(QWidget* parent) : QWidget(parent), left_(new QPushButton(this)), right_(new QPushButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(left_);
  layout->addStretch();
  layout->addWidget(right_);
  left_->setObjectName("leftSoftKey");
  right_->setObjectName("rightSoftKey");
}

QMenu* SoftKeyBar::leftMenu() {
  if (menu_ == nullptr) {
    menu_ = new QMenu(this);
    // From here on a click opens the menu.
    left_->setMenu(menu_);
  }
  return menu_;
}

}  // namespace reader_qt
