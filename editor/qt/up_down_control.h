#pragma once
// An up-down control beside a number edit (its buddy): the arrows and the Up and Down keys in
// the buddy step the number within a range and write it back into the buddy.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace editor_qt {

class UpDownControl : public QWidget {
  Q_OBJECT

 public:
  UpDownControl(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

  // The buddy's number moved by `steps`, kept in range, written back.
  void Step(int steps);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* buddy_;
  int minimum_;
  int maximum_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace editor_qt
