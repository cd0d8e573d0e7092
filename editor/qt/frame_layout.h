#pragma once
// The pane layout of the main window: the input view across the bottom and the parameter view on
// the right keep their size as the window changes, the image view takes the rest, and neither
// form is ever cut.

#include <QSize>
#include <QSplitter>

namespace editor_qt {

inline constexpr int kPaneGap = 11;        // pixels between two panes
inline constexpr int kFormSideMargin = 2;  // left and right of the input view

// Smallest client area (between the bars) that holds both forms.
QSize MinimumClientSize(QSize bottomForm, QSize rightForm);

// The kept pane's new size in a splitter of `total` pixels: it keeps `current`, except that a pane
// grown beyond its form shrinks while the other pane would get less than `otherMinimum`, but
// never below its form.
int KeptPaneSize(int total, int current, int keptForm, int otherMinimum);

// A splitter whose last pane is kept as above on every resize.
class PaneSplitter : public QSplitter {
  Q_OBJECT

 public:
  PaneSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

  // Layout starts once the panes exist and their forms are measured.
  void StartLayout(int keptForm, int otherMinimum);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyLayout();
  int Total() const;

  bool layoutReady_ = false;
  int keptForm_ = 0;
  int otherMinimum_ = 0;
  int keptSize_ = 0;
};

}  // namespace editor_qt
