#pragma once
// The two soft keys at the foot of a reader dialog, as the phone's menu bar shows them: a left
// key that either gives a command or opens a menu, and a right key that gives a command.

#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace reader_qt {

class SoftKeyBar : public QWidget {
  Q_OBJECT

 public:
  explicit SoftKeyBar(QWidget* parent = nullptr);

  QPushButton* leftKey() const { return left_; }
  QPushButton* rightKey() const { return right_; }
  // The left key's menu, created on first use.
  QMenu* leftMenu();

 private:
  QPushButton* left_;
  QPushButton* right_;
  QMenu* menu_ = nullptr;
};

}  // namespace reader_qt
