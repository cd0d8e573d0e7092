/*
 * Shares a splitter's length between two panes so that the last keeps its size and the first takes
 * the rest; StartLayout sets the limits, and until then a resize changes nothing here.
 */
#include "editor/qt/frame_layout.h"

#include <algorithm>

namespace editor_qt {

QSize MinimumClientSize(QSize bottomForm, QSize rightForm) {
  return {bottomForm.width() + 2 * kFormSideMargin, bottomForm.height() + rightForm.height() + kPaneGap};
}

int KeptPaneSize(int total, int current, int keptForm, int otherMinimum) {
  if (current > keptForm && total - current - kPaneGap < otherMinimum) {
    // With total 500, current 300, keptForm 200 and otherMinimum 250, the other pane would get
    // 189, so the result is max(200, 239) = 239.
    return std::max(keptForm, total - otherMinimum - kPaneGap);
  }
  return current;
}

PaneSplitter::PaneSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
  setHandleWidth(kPaneGap);
  setChildrenCollapsible(false);
  // A pane the user resized keeps its new size.
  connect(this, &QSplitter::splitterMoved, this, [this] {
    if (layoutReady_ && count() == 2) keptSize_ = sizes().value(1);
  });
}

void PaneSplitter::StartLayout(int keptForm, int otherMinimum) {
  keptForm_ = keptForm;
  otherMinimum_ = otherMinimum;
  keptSize_ = keptForm;
  layoutReady_ = true;
  ApplyLayout();
}

int PaneSplitter::Total() const {
  return orientation() == Qt::Vertical ? contentsRect().height() : contentsRect().width();
}

void PaneSplitter::ApplyLayout() {
  if (!layoutReady_ || count() != 2) return;
  // The result is stored, so a pane that had to shrink does not grow back with the window.
  keptSize_ = KeptPaneSize(Total(), keptSize_, keptForm_, otherMinimum_);
  setSizes({std::max(0, Total() - keptSize_ - kPaneGap), keptSize_});
}

void PaneSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  ApplyLayout();
}

}  // namespace editor_qt
