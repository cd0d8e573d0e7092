#include "editor/qt/frame_layout.h"

#include <algorithm>

namespace editor_qt {

QSize MinimumClientSize(QSize bottom_form, QSize right_form) {
  return {bottom_form.width() + 2 * kFormSideMargin,
          bottom_form.height() + right_form.height() + kPaneGap};
}

int KeptPaneSize(int total, int current, int kept_form, int other_minimum) {
  if (current > kept_form && total - current - kPaneGap < other_minimum) {
    return std::max(kept_form, total - other_minimum - kPaneGap);
  }
  return current;
}

PaneSplitter::PaneSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
  setHandleWidth(kPaneGap);
  setChildrenCollapsible(false);
  // A pane the user resized keeps its new size.
  connect(this, &QSplitter::splitterMoved, this, [this] {
    if (layout_ready_ && count() == 2) kept_size_ = sizes().value(1);
  });
}

void PaneSplitter::StartLayout(int kept_form, int other_minimum) {
  kept_form_ = kept_form;
  other_minimum_ = other_minimum;
  kept_size_ = kept_form;
  layout_ready_ = true;
  ApplyLayout();
}

int PaneSplitter::Total() const {
  return orientation() == Qt::Vertical ? contentsRect().height() : contentsRect().width();
}

void PaneSplitter::ApplyLayout() {
  if (!layout_ready_ || count() != 2) return;
  kept_size_ = KeptPaneSize(Total(), kept_size_, kept_form_, other_minimum_);
  setSizes({std::max(0, Total() - kept_size_ - kPaneGap), kept_size_});
}

void PaneSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  ApplyLayout();
}

}  // namespace editor_qt
